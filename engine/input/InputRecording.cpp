/*
 * Turns input events into text lines and back, so that a session can be written while it runs and
 * played again later. InputRecorder writes the first line, the header and then the events through
 * FormatInputEvent; Parse reads the same layout, handing the part after each frame number to
 * ParseInputEvent. Parsing is strict and stops at the first bad line with an error naming it.
 * InputReplay then walks the parsed events with a cursor that only moves forward, which relies on
 * Parse having refused frames that go backwards.
 */
#include "engine/input/InputRecording.h"

#include <array>
#include <charconv>
#include <sstream>

#include "engine/core/ReadFile.h"

namespace Engine {

namespace {

constexpr const char* kMagic = "kalvo-session 1";

using Kind = InputEvent::Kind;
// Both directions look names up here, so a new kind needs an entry as well as a case in the two
// switches below. Names must hold no space, because the first space ends the name.
constexpr std::array<std::pair<Kind, const char*>, 10> kKinds{{{Kind::PointerDown, "down"},
                                                             {Kind::PointerUp, "up"},
                                                             {Kind::PointerMove, "move"},
                                                             {Kind::Key, "key"},
                                                             {Kind::Tilt, "tilt"},
                                                             {Kind::Resize, "resize"},
                                                             {Kind::Quit, "quit"},
                                                             {Kind::Wheel, "wheel"},
                                                             {Kind::Command, "command"},
                                                             {Kind::Text, "text"}}};

// The shortest text that reads back as the same float, so a replay taps the very same point.
std::string Number(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// Takes the next whitespace-separated word and accepts it only if the whole word is a number of
// type T. For an int, "12" passes, while "12px" and "270.5" fail because from_chars stops before
// the end of the word.
template <typename T>
bool ReadNumber(std::istringstream& in, T& v) {
    std::string word;
    if (!(in >> word)) return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

// Writes just the fields its kind uses, in the order ParseInputEvent reads them; the other fields
// come back as their defaults. A wheel event, for example, keeps y but not x.
std::string FormatInputEvent(const InputEvent& e) {
    std::string name;
    for (const auto& [kind, text] : kKinds)
        if (kind == e.kind) name = text;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerUp:
        case Kind::PointerMove: return name + " " + std::to_string(e.pointerId) + " " + Number(e.x) + " " + Number(e.y);
        case Kind::Key: return name + " " + std::to_string(e.key);
        case Kind::Tilt: return name + " " + Number(e.ax) + " " + Number(e.ay) + " " + Number(e.az);
        case Kind::Resize: return name + " " + Number(e.x) + " " + Number(e.y);
        case Kind::Wheel: return name + " " + Number(e.y);
        case Kind::Command:
        case Kind::Text: return name + " " + e.text;
        case Kind::Quit: break;
    }
    return name;
}

// Returns nullopt for an unknown name, a missing or malformed number, or words left over after the
// expected ones.
std::optional<InputEvent> ParseInputEvent(const std::string& text) {
    std::istringstream in(text);
    std::string name;
    in >> name;
    InputEvent e;
    bool known = false;
    for (const auto& [kind, word] : kKinds)
        if (name == word) {
            e.kind = kind;
            known = true;
        }
    if (!known) return std::nullopt;
    bool ok = true;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerUp:
        case Kind::PointerMove: ok = ReadNumber(in, e.pointerId) && ReadNumber(in, e.x) && ReadNumber(in, e.y); break;
        case Kind::Key: ok = ReadNumber(in, e.key); break;
        case Kind::Tilt: ok = ReadNumber(in, e.ax) && ReadNumber(in, e.ay) && ReadNumber(in, e.az); break;
        case Kind::Resize: ok = ReadNumber(in, e.x) && ReadNumber(in, e.y); break;
        case Kind::Wheel: ok = ReadNumber(in, e.y); break;
        case Kind::Command:
        case Kind::Text: {
            // The rest of the line as typed, spaces and all.
            const auto at = text.find(' ');
            // Cutting at the first space rather than reading words keeps a typed space: "text"
            // followed by two spaces yields a text of one space. A bare "command" yields an empty
            // text.
            e.text = at == std::string::npos ? std::string() : text.substr(at + 1);
            return e;
        }
        case Kind::Quit: break;
    }
    std::string extra;
    // Catches surplus words, so "key 32 7" is refused instead of being read as key 32.
    if (!ok || in >> extra) return std::nullopt;
    return e;
}

// The first entry wins if a name occurs twice. The pointer refers into the header, so it holds
// only while the header is unchanged.
const std::string* InputRecording::Find(const std::string& name) const {
    for (const auto& [key, value] : header)
        if (key == name) return &value;
    return nullptr;
}

// Works in two stages: header lines up to "events", then frame lines up to the end line. Empty
// lines are skipped in both but still counted, so error numbers match the file. The end line may
// be absent, but the events line may not.
std::optional<InputRecording> InputRecording::Parse(const std::string& text, std::string& error) {
    InputRecording r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != kMagic) {
        error = "not a recorded kalvo session (its first line is not '" + std::string(kMagic) + "')";
        return std::nullopt;
    }
    number = 1;
    bool inEvents = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        if (!inEvents) {
            if (line == "events") {
                inEvents = true;
                continue;
            }
            const auto space = line.find(' ');
            // Only the first space splits, so "screen 540 960" becomes the name "screen" with the
            // value "540 960". Without a space the whole line is the name and the value is empty.
            r.header.emplace_back(line.substr(0, space), space == std::string::npos ? std::string() : line.substr(space + 1));
            continue;
        }
        if (r.end) return fail("nothing may follow the end line");
        const auto space = line.find(' ');
        std::int64_t frame = -1;
        const char* first = line.data();
        const char* last = line.data() + (space == std::string::npos ? line.size() : space);
        // The number must fill everything before the first space: "12 down 0 270.5 610" gives
        // frame 12, while "12x down" and "-1 down" are refused.
        if (const auto [end, ec] = std::from_chars(first, last, frame); ec != std::errc() || end != last || frame < 0)
            return fail("an event starts with its frame number: '" + line + "'");
        // Tested before the event parser, which has no kind called "end" and would refuse the
        // line.
        if (space != std::string::npos && line.compare(space + 1, std::string::npos, "end") == 0) {
            r.end = frame;
            continue;
        }
        if (space == std::string::npos) return fail("a frame without an event: '" + line + "'");
        // Equal frames are fine, since several events can arrive in one frame.
        if (!r.events.empty() && frame < r.events.back().frame) return fail("the frames go backwards: '" + line + "'");
        const auto event = ParseInputEvent(line.substr(space + 1));
        if (!event) return fail("not an input event: '" + line + "'");
        r.events.push_back({frame, *event});
    }
    if (!inEvents) return fail("no events line");
    return r;
}

std::optional<InputRecording> InputRecording::Read(const std::string& path, std::string& error) {
    const auto text = TryReadFile(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto r = Parse(*text, error);
    if (!r) error = path + ": " + error;
    return r;
}

// Binary mode keeps each "\n" as a single byte on every platform, which suits Parse's exact
// comparison of lines. An existing file at the path is emptied.
InputRecorder::InputRecorder(const std::string& path, const std::vector<std::pair<std::string, std::string>>& header)
    : _out(path, std::ios::binary | std::ios::trunc) {
    _out << kMagic << "\n";
    for (const auto& [key, value] : header) _out << key << " " << value << "\n";
    _out << "events\n";
    _out.flush();
}

// Frames must be passed in non-decreasing order, or Parse will refuse the file. Flushing per call
// hands the lines to the system before the frame goes on.
void InputRecorder::Record(std::int64_t frame, const std::vector<InputEvent>& events) {
    if (events.empty()) return;
    for (const auto& e : events) _out << frame << " " << FormatInputEvent(e) << "\n";
    _out.flush();
}

void InputRecorder::Finish(std::int64_t frames) {
    _out << frames << " end\n";
    _out.flush();
}

// With events at frames 12, 12 and 40, Play(12) returns two, Play(13) none and Play(40) the last.
// Asking for 12 again returns nothing, and events of frames that were jumped over are dropped.
void InputReplay::Play(std::int64_t frame, std::vector<InputEvent>& events) {
    events.clear();
    const auto& all = _recording.events;
    while (_next < all.size() && all[_next].frame < frame) ++_next;
    for (; _next < all.size() && all[_next].frame == frame; ++_next) events.push_back(all[_next].event);
}

}  // namespace Engine
