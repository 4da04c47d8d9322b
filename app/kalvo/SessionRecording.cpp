/*
 * Captures what a session depends on (seed, start times, arguments, folders, input) and feeds it
 * back so that the session can run again. Record() and Replay() each build the object, and whether
 * _replay is set decides how it behaves from then on. A replay then gets its command line from
 * ReplayArgs() and its saves from RestoreFolders(). Seed() comes before the game is built, Open()
 * once the front end exists, and Finish() at the end. The header keys written in Open() are the
 * ones Replay() looks up, so the two must change together.
 */
#include "app/kalvo/SessionRecording.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Paths.h"
#include "engine/core/RandomSeed.h"
#include "engine/loop/Loop.h"
#include "engine/loop/PacedStepClock.h"
#include "game/analytics/NotificationManager.h"
#include "game/persistence/DateTime.h"

namespace Kalvo::App {

namespace fs = std::filesystem;

namespace {

// Recording and replay both step at this rate, about 16.7 ms a frame. Input is stored by frame
// number, so another rate would put old recordings' input at other game times.
constexpr int kFramesPerSecond = 60;

// Options about where and how the session is seen, not what it plays: the replay chooses its own.
const std::set<std::string, std::less<>> kWithValue = {"--record", "--replay", "--data-dir", "--frames", "--screenshot",
                                                       "--window"};
// Kept apart from kWithValue because these have no value to step over. An option in neither set
// becomes part of the recorded session and is refused beside --replay.
const std::set<std::string, std::less<>> kAlone = {"--headless", "--tui", "--terminal", "--fullscreen", "--plain"};
// Files named on the command line are kept by their full path, so the replay finds them from anywhere.
const std::set<std::string, std::less<>> kPaths = {"--story", "--content-dir"};

// Reduces the arguments to those that shape the session: --record a --fast --story s.json becomes
// --fast --story and the full path of s.json.
std::vector<std::string> SessionArgs(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (kWithValue.contains(args[i])) {
            ++i;
            continue;
        }
        if (kAlone.contains(args[i])) continue;
        out.push_back(args[i]);
        // The value is taken together with its option, and resolved against the current folder of
        // the recording run.
        if (kPaths.contains(args[i]) && i + 1 < args.size()) out.push_back(fs::absolute(args[++i]).string());
    }
    return out;
}

// Copies the regular files under `from` to `to`, leaving out the log and what `skip` holds.
bool CopyFolder(const fs::path& from, const fs::path& to, const std::vector<fs::path>& skip, std::string& error) {
    std::error_code ec;
    // The target is made even when the source is missing, so a start folder has both its parts.
    fs::create_directories(to, ec);
    if (ec) {
        error = "cannot create " + to.string() + ": " + ec.message();
        return false;
    }
    // A source that does not exist counts as an empty one, not as an error.
    if (!fs::is_directory(from, ec)) return true;
    // increment(ec) reports a failure through ec instead of throwing; the loop then ends and the
    // error is reported after it.
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path path = it->path();
        bool skipped = path.filename() == "kalvo.log";
        // The entries of skip must already be in weakly canonical form, or the comparison misses
        // them.
        for (const auto& s : skip) skipped = skipped || fs::weakly_canonical(path, ec) == s;
        if (skipped) {
            // Keeps the walk out of a skipped folder. Without it, a start folder inside the data
            // folder would be copied into itself while it is being filled.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // Folders are created only for the files in them, so empty ones do not appear in the copy.
        if (!it->is_regular_file()) continue;
        const fs::path target = to / fs::relative(path, from);
        fs::create_directories(target.parent_path(), ec);
        // This call overwrites ec, so a parent folder that could not be created shows up as a
        // failed copy.
        fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + path.string() + ": " + ec.message();
            return false;
        }
    }
    if (ec) error = "cannot read " + from.string() + ": " + ec.message();
    return !ec;
}

// Accepts only text that is a number from start to end. A null pointer, which stands for an absent
// header field, gives false.
template <typename T>
bool Number(const std::string* text, T& out) {
    if (!text) return false;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), out);
    return ec == std::errc() && end == text->data() + text->size();
}

std::string StartFolderOf(const std::string& path) { return path + ".start"; }

}  // namespace

SessionRecording::~SessionRecording() = default;

std::unique_ptr<SessionRecording> SessionRecording::Record(const std::string& path, const std::vector<std::string>& args,
                                                           bool terminal, bool plain, std::string& error) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<SessionRecording> s(new SessionRecording());
    s->_path = path;
    s->_args = SessionArgs(args);
    s->_terminal = terminal;
    s->_plain = plain;
    s->_seed = Engine::RandomSeed::Entropy();
    s->_localTicks = Utils::DateTime::Now().ticks;
    s->_utcNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    s->_startFolder = StartFolderOf(path);
    // Tries the path before any folder is copied and empties an older recording. The stream closes
    // at once; the header is written in Open().
    if (!std::ofstream(path, std::ios::trunc)) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    std::error_code ec;
    // Clears the start folder of an earlier recording, whose leftover files would otherwise mix
    // with the new copy.
    fs::remove_all(s->_startFolder, ec);
    // The recording may be written inside the data folder: its own files are not part of the start.
    const std::vector<fs::path> skip = {fs::weakly_canonical(path, ec), fs::weakly_canonical(s->_startFolder, ec)};
    // The subfolder names data and config are the ones RestoreFolders() reads back.
    if (!CopyFolder(Engine::Paths::DataDir(), fs::path(s->_startFolder) / "data", skip, error) ||
        !CopyFolder(Engine::Paths::ConfigDir(), fs::path(s->_startFolder) / "config", skip, error))
        return nullptr;
    return s;
}

std::unique_ptr<SessionRecording> SessionRecording::Replay(const std::string& path, std::string& error) {
    auto recording = Engine::InputRecording::Read(path, error);
    if (!recording) return nullptr;
    std::unique_ptr<SessionRecording> s(new SessionRecording());
    s->_path = path;
    s->_startFolder = StartFolderOf(path);
    int terminal = 0, plain = 0;
    // Every field is required. The two flags are read as integers because from_chars has no bool
    // overload.
    const bool ok = Number(recording->Find("seed"), s->_seed) && Number(recording->Find("local-time"), s->_localTicks) &&
                    Number(recording->Find("utc-ns"), s->_utcNanos) && Number(recording->Find("width"), s->_width) &&
                    Number(recording->Find("height"), s->_height) && Number(recording->Find("terminal"), terminal) &&
                    Number(recording->Find("plain"), plain);
    if (!ok) {
        error = path + ": the header lacks the seed, the start time or the screen";
        return nullptr;
    }
    s->_terminal = terminal != 0;
    s->_plain = plain != 0;
    // The key repeats once per argument, and the order is kept since a value has to follow its
    // option.
    for (const auto& [key, value] : recording->header)
        if (key == "arg") s->_args.push_back(value);
    // Moves the recording away, so everything needed from its header must have been read before
    // this.
    s->_replay = std::make_unique<Engine::InputReplay>(std::move(*recording));
    return s;
}

std::optional<std::vector<std::string>> SessionRecording::ReplayArgs(const std::vector<std::string>& commandLine,
                                                                     std::string& error) const {
    std::vector<std::string> out = _args;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const std::string& a = commandLine[i];
        // --tui, --terminal and --plain are refused although they are in kAlone: the front end's
        // kind belongs to the recorded session.
        const bool watching = kWithValue.contains(a) || (kAlone.contains(a) && a != "--tui" && a != "--terminal" && a != "--plain");
        if (!watching) {
            error = "--replay plays the session as it was recorded: '" + a +
                    "' cannot go with it (only --headless, --data-dir, --frames, --screenshot, --window, --fullscreen)";
            return std::nullopt;
        }
        if (a == "--replay") {
            ++i;
            continue;
        }
        out.push_back(a);
        // Copies the value along with its option; on its own it would be taken for an option and
        // refused.
        if (kWithValue.contains(a) && i + 1 < commandLine.size()) out.push_back(commandLine[++i]);
    }
    return out;
}

std::optional<std::int64_t> SessionRecording::recordedFrames() const {
    if (!_replay) return std::nullopt;
    return _replay->recording().end;
}

bool SessionRecording::RestoreFolders(const std::string& data, std::string& error) const {
    std::error_code ec;
    // A folder that does not exist yet is accepted as well, since CopyFolder() creates it.
    if (fs::exists(data, ec) && !fs::is_empty(data, ec)) {
        error = "a replay starts from the recorded saves: the data folder " + data + " must be empty";
        return false;
    }
    if (!fs::is_directory(_startFolder, ec)) {
        error = "the folders of the session's start are missing: " + _startFolder;
        return false;
    }
    const fs::path config = fs::path(data) / "config";
    if (!CopyFolder(fs::path(_startFolder) / "data", data, {}, error) ||
        !CopyFolder(fs::path(_startFolder) / "config", config, {}, error))
        return false;
    // The game is pointed at the new folders only after both copies have succeeded.
    Engine::Paths::SetDataDir(data);
    Engine::Paths::SetConfigDir(config);
    return true;
}

void SessionRecording::Seed() const { Engine::RandomSeed::SetSession(_seed); }

void SessionRecording::Open(Engine::FrontEnd& frontEnd) {
    // A paced clock where someone watches, the virtual clock headless: the same steps either way.
    if (frontEnd.kind() == Engine::FrontEndKind::Headless) Engine::MainLoop().UseVirtualClock(1.0 / kFramesPerSecond);
    else Engine::MainLoop().SetClock(std::make_unique<Engine::PacedStepClock>(kFramesPerSecond));
    Utils::DateTime::SetNow(Utils::DateTime::FromTicks(_localTicks));
    // The system clock's own tick may be coarser than a nanosecond, so the conversion is explicit.
    const auto start = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(_utcNanos)));
    // Reminder time follows the loop's clock, not the real one: when that reads 2.0, this gives
    // the start plus two seconds. start is captured by value because the function outlives Open().
    Managers::NotificationManager::Now = [start] {
        const double now = Engine::MainLoop().clock().Now();
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(now));
    };
    if (_replay) {
        // The filter holds a bare this, so the SessionRecording must live as long as the front end
        // may call it.
        frontEnd.AddInputFilter([this](std::int64_t frame, std::vector<Engine::InputEvent>& events) {
            // The player's own input is not the session's, but closing the window still ends it.
            const bool closed = std::any_of(events.begin(), events.end(),
                                            [](const auto& e) { return e.kind == Engine::InputEvent::Kind::Quit; });
            // closed is worked out before this call, which puts the recorded input into events;
            // the quit is appended after it.
            _replay->Play(frame, events);
            if (closed) {
                Engine::InputEvent quit;
                quit.kind = Engine::InputEvent::Kind::Quit;
                events.push_back(quit);
            }
            _frames = frame + 1;
        });
        return;
    }
    // The screen size is known only now that the front end is open, which is why the header is not
    // written in Record().
    _width = static_cast<int>(frontEnd.renderer().width());
    _height = static_cast<int>(frontEnd.renderer().height());
    std::vector<std::pair<std::string, std::string>> header = {
        {"seed", std::to_string(_seed)},          {"local-time", std::to_string(_localTicks)},
        {"utc-ns", std::to_string(_utcNanos)},    {"width", std::to_string(_width)},
        {"height", std::to_string(_height)},      {"terminal", _terminal ? "1" : "0"},
        {"plain", _plain ? "1" : "0"}};
    for (const auto& a : _args) header.emplace_back("arg", a);
    _recorder = std::make_unique<Engine::InputRecorder>(_path, header);
    frontEnd.AddInputFilter([this](std::int64_t frame, std::vector<Engine::InputEvent>& events) {
        _recorder->Record(frame, events);
        // A count, not an index: after frame 0 it is 1. Finish() writes it as the end.
        _frames = frame + 1;
    });
}

void SessionRecording::Finish() {
    // A second call writes nothing, and neither does a replay, which has no recorder.
    if (_recorder && !_finished) _recorder->Finish(_frames);
    _finished = true;
}

}  // namespace Kalvo::App
