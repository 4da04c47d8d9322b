// The recording of a session's input: what is written reads back as the same events, the frames
// they came in and the end; a damaged file is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/ReadFile.h"
#include "engine/input/InputRecording.h"

namespace Engine {
namespace {

// Fields that a test does not set keep their defaults, so the comparison after reading also covers
// those that a kind of event does not use.
InputEvent Recorded(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

TEST(InputRecording, EveryKindOfEventReadsBackAsItWasWritten) {
    std::vector<InputEvent> events;
    auto down = Recorded(InputEvent::Kind::PointerDown);
    down.x = 270.123456f, down.y = 0.1f, down.pointerId = 2;  // no precision lost: the replay taps the same point
    events.push_back(down);
    auto up = down;
    up.kind = InputEvent::Kind::PointerUp;
    events.push_back(up);
    auto move = Recorded(InputEvent::Kind::PointerMove);
    // Such a small value would become zero if written with a few fixed decimals.
    move.x = -3.5f, move.y = 1e-7f;
    events.push_back(move);
    auto key = Recorded(InputEvent::Kind::Key);
    key.key = 0x4000004F;
    events.push_back(key);
    auto tilt = Recorded(InputEvent::Kind::Tilt);
    // This float needs nine significant digits to read back as the same value, and the comparison
    // below is exact.
    tilt.ax = 0.25f, tilt.ay = -1, tilt.az = 0.333333343f;
    events.push_back(tilt);
    auto resize = Recorded(InputEvent::Kind::Resize);
    resize.x = 720, resize.y = 1280;
    events.push_back(resize);
    auto wheel = Recorded(InputEvent::Kind::Wheel);
    wheel.y = -2;
    events.push_back(wheel);
    auto command = Recorded(InputEvent::Kind::Command);
    command.text = "set  reputation 3 ";  // spaces as typed
    events.push_back(command);
    events.push_back(Recorded(InputEvent::Kind::Quit));

    // The process id keeps test runs at the same time from writing to one file.
    const std::string path = (std::filesystem::temp_directory_path() / ("input-" + std::to_string(::getpid()))).string();
    {
        // The recorder lives only in this block, so it is gone before the file is read. Header
        // keys may repeat, as arg does, and values may hold spaces.
        InputRecorder recorder(path, {{"seed", "42"}, {"arg", "--story"}, {"arg", "/a b/s.json"}});
        ASSERT_TRUE(recorder.ok());
        recorder.Record(0, {});
        // The first four events belong to frame 3 and the other five to frame 7. Frame 0 was
        // recorded with none, and the end at 9 lies beyond the last event.
        recorder.Record(3, {events.begin(), events.begin() + 4});
        recorder.Record(7, {events.begin() + 4, events.end()});
        recorder.Finish(9);
    }
    std::string error;
    const auto read = InputRecording::Read(path, error);
    // Removed before the assertions, so a failing one does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read) << error;
    ASSERT_NE(read->Find("seed"), nullptr);
    EXPECT_EQ(*read->Find("seed"), "42");
    // Index 2 is the second arg: the header keeps the order in which it was written.
    EXPECT_EQ(read->header[2].second, "/a b/s.json");
    EXPECT_EQ(read->end, 9);
    ASSERT_EQ(read->events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(FormatInputEvent(events[i]));
        const InputEvent& a = events[i];
        const InputEvent& b = read->events[i].event;
        EXPECT_EQ(read->events[i].frame, i < 4 ? 3 : 7);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.pointerId, b.pointerId);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.ax, b.ax);
        EXPECT_EQ(a.ay, b.ay);
        EXPECT_EQ(a.az, b.az);
        EXPECT_EQ(a.text, b.text);
    }

    // The replay hands each frame its own events and nothing to the frames between.
    InputReplay replay(*read);
    // Starts with an event in it, so the check after frame 0 shows that Play replaces the contents
    // instead of adding to them.
    std::vector<InputEvent> frame{Recorded(InputEvent::Kind::Quit)};
    replay.Play(0, frame);
    EXPECT_TRUE(frame.empty());  // what the back end saw is not the session's
    replay.Play(3, frame);
    EXPECT_EQ(frame.size(), 4u);
    // The vector still holds the four events of frame 3, so a frame without events must clear it.
    replay.Play(5, frame);
    EXPECT_TRUE(frame.empty());
    replay.Play(7, frame);
    EXPECT_EQ(frame.size(), 5u);
}

TEST(InputRecording, ADamagedRecordingNamesItsLine) {
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"kalvo-session 2\nevents\n", "not a recorded kalvo session"},
        {"kalvo-session 1\nseed 1\n", "line 2: no events line"},
        {"kalvo-session 1\nevents\n4 down 0 1\n", "line 3: not an input event"},
        {"kalvo-session 1\nevents\nx key 3\n", "line 3: an event starts with its frame number"},
        {"kalvo-session 1\nevents\n5 key 3\n4 key 3\n", "line 4: the frames go backwards"},
        {"kalvo-session 1\nevents\n5 end\n6 key 3\n", "line 4: nothing may follow the end line"},
        {"kalvo-session 1\nevents\n5 jump 3\n", "line 3: not an input event"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on with more detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace Engine
