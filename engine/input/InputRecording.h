#pragma once
// A session's input as a text file, for replaying it: a header of named values (the seed, the
// screen, what the program was asked to play), then one line per event with the number of the
// frame it arrived in, then the number of frames the session ran ("N end").
//
//   kalvo-session 1
//   seed 8817263
//   screen 540 960
//   events
//   12 down 0 270.5 610
//   12 up 0 270.5 610
//   40 key 32
//   1200 end
//
// The recorder writes each frame's events as they come, so a session that crashed still leaves
// its input behind (without the end line).
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace Engine {

struct InputRecording {
    struct Entry {
        std::int64_t frame = 0;
        InputEvent event;
    };
    std::vector<std::pair<std::string, std::string>> header;
    std::vector<Entry> events;       // in frame order
    std::optional<std::int64_t> end;  // frames the session ran; none when it did not end cleanly

    // The header's value for `name`, or nullptr.
    const std::string* Find(const std::string& name) const;
    // nullopt with `error` set ("line 7: ...") when the text is not a recording.
    static std::optional<InputRecording> Parse(const std::string& text, std::string& error);
    static std::optional<InputRecording> Read(const std::string& path, std::string& error);
};

// One event as a recording line after its frame number ("down 0 270.5 610"), and back.
std::string FormatInputEvent(const InputEvent& event);
std::optional<InputEvent> ParseInputEvent(const std::string& text);

class InputRecorder {
public:
    // Opens `path` and writes the header; `ok()` says whether that worked.
    InputRecorder(const std::string& path, const std::vector<std::pair<std::string, std::string>>& header);
    bool ok() const { return _out.good(); }
    void Record(std::int64_t frame, const std::vector<InputEvent>& events);
    // Writes the end line: the session ran `frames` frames.
    void Finish(std::int64_t frames);

private:
    std::ofstream _out;
};

// Hands the recorded events out frame by frame.
class InputReplay {
public:
    explicit InputReplay(InputRecording recording) : _recording(std::move(recording)) {}
    const InputRecording& recording() const { return _recording; }
    // Replaces `events` with those recorded for `frame` (asked for in increasing frames).
    void Play(std::int64_t frame, std::vector<InputEvent>& events);

private:
    InputRecording _recording;
    std::size_t _next = 0;
};

}  // namespace Engine
