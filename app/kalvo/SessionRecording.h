#pragma once
// A session of the game kept for a bug report (kalvo --record FILE) and played again
// (kalvo --replay FILE): the recording holds the session's seed, start time, screen and front
// end, the options it was started with, and every frame's input; the data and config folders
// as they were at the start are copied beside it (FILE.start/). A recorded or replayed session
// runs on frames of a fixed step, so the replay reaches the same screens and the same saves.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"
#include "engine/render/FrontEnd.h"

namespace Kalvo::App {

class SessionRecording {
public:
    ~SessionRecording();

    // Copies the data and config folders beside `path`, draws the seed and notes the start time.
    // `args` are the program's arguments; those of the front end and the data folder are left out.
    static std::unique_ptr<SessionRecording> Record(const std::string& path, const std::vector<std::string>& args,
                                                    bool terminal, bool plain, std::string& error);
    // Reads a recording; the arguments of the recorded session come with it (recordedArgs()).
    static std::unique_ptr<SessionRecording> Replay(const std::string& path, std::string& error);

    // The command line of the replay: the recorded session's arguments, then those of
    // `commandLine` that say how to watch it; nullopt with `error` set when it asks for more.
    std::optional<std::vector<std::string>> ReplayArgs(const std::vector<std::string>& commandLine, std::string& error) const;

    bool replaying() const { return _replay != nullptr; }
    const std::vector<std::string>& recordedArgs() const { return _args; }
    // The front end of the recorded session: the terminal shows every line at once.
    bool recordedTerminal() const { return _terminal; }
    bool recordedPlain() const { return _plain; }
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    // Frames the recorded session ran, when it ended cleanly.
    std::optional<std::int64_t> recordedFrames() const;

    // Replay: fills the empty folder `data` (config in data/config) with the folders as they were
    // when the session started and points the game at them.
    bool RestoreFolders(const std::string& data, std::string& error) const;
    // Seeds every random source; call before the game is built.
    void Seed() const;
    // Called once the front end is open: the fixed-step clock, the recorded start time, and the
    // input's recording or replay.
    void Open(Engine::FrontEnd& frontEnd);
    // Recording: writes the end line.
    void Finish();

private:
    SessionRecording() = default;

    std::uint64_t _seed = 0;
    std::int64_t _localTicks = 0;  // the game's local date-time at the start
    std::int64_t _utcNanos = 0;    // the wall clock at the start, for the reminder schedule
    int _width = 0, _height = 0;
    bool _terminal = false, _plain = false;
    std::vector<std::string> _args;
    std::string _startFolder;  // FILE.start
    std::string _path;
    std::unique_ptr<Engine::InputRecorder> _recorder;
    std::unique_ptr<Engine::InputReplay> _replay;
    std::int64_t _frames = 0;
    bool _finished = false;
};

}  // namespace Kalvo::App
