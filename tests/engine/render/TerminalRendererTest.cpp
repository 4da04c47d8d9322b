#include "engine/render/TerminalRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

namespace Engine {
namespace {

// What a player types, as the renderer reads it.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[1]);
        close(fds[0]);
    }
    int fds[2] = {-1, -1};
    const int& read = fds[0];
    const int& write = fds[1];
};

// A screen is printed once it has held still; a second of frames is plenty.
void PresentSteady(TerminalRenderer& t, const DrawList& frame) {
    for (int i = 0; i < 60; ++i) t.Present(frame);
}

TEST(TerminalRenderer, PrintsTextsAndNumbersButtonsOnlyWhenTheScreenChanges) {
    std::ostringstream out;
    TerminalRenderer t(-1, out);
    DrawList frame;
    frame.screen = {{"Title\nSecond line", false, {}}, {"Left", true, {0, 0, 10, 10}}, {"", true, {20, 0, 10, 10}}};
    PresentSteady(t, frame);
    EXPECT_EQ(out.str(), "\nTitle\nSecond line\n1. Left\n2. (button)\nType a button number and press Enter (q quits).\n");
    const std::size_t printed = out.str().size();
    t.Present(frame);
    EXPECT_EQ(out.str().size(), printed);  // unchanged screen: nothing printed again
}

TEST(TerminalRenderer, AfterAPressTheNextScreenPrintsOnceItsCrossFadeHasEnded) {
    std::ostringstream out;
    TerminalRenderer t(-1, out);
    DrawList frame;
    frame.screen = {{"First line.", false, {}}, {"Continue", true, {0, 0, 10, 10}}};
    PresentSteady(t, frame);
    out.str("");
    // The pressed line fades out while the next fades in: neither half-way state is printed.
    frame.screen = {{"First line.", false, {}}, {"Second line.", false, {}}};
    for (int i = 0; i < 10; ++i) t.Present(frame);
    frame.screen = {{"Second line.", false, {}}};
    for (int i = 0; i < 10; ++i) t.Present(frame);
    EXPECT_EQ(out.str(), "");
    // A screen without buttons that holds still (a title card) is printed.
    for (int i = 0; i < 60; ++i) t.Present(frame);
    EXPECT_EQ(out.str(), "\nSecond line.\n");
    frame.screen.push_back({"Continue", true, {0, 0, 10, 10}});
    PresentSteady(t, frame);
    // Its button arriving adds the button, not the line again.
    EXPECT_EQ(out.str(), "\nSecond line.\n1. Continue\nPress Enter or type 1 (q quits).\n");
}

TEST(TerminalRenderer, TextsReadFromTheTopAndEnterAlonePressesTheOnlyButton) {
    Pipe keys;
    std::ostringstream out;
    TerminalRenderer t(keys.read, out);
    DrawList frame;
    // The bubble's line is drawn first, its name plate over its top edge; the tap area covers all.
    frame.screen = {{"Pick up.", false, {40, 700, 400, 100}},
                    {"Vera", false, {50, 663, 100, 30}},
                    {"Continue", true, {0, 0, 540, 960}},
                    {"right", false, {300, 665, 50, 20}}};
    PresentSteady(t, frame);
    EXPECT_EQ(out.str(), "\nVera\nright\nPick up.\n1. Continue\nPress Enter or type 1 (q quits).\n");
    ASSERT_EQ(write(keys.write, "\n", 1), 1);
    std::vector<InputEvent> events;
    t.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].x, 270.f);

    // Beside the menu's and the balance's buttons, Enter still reads on: the tap area covers the screen.
    frame.screen = {{"Next line.", false, {40, 700, 400, 100}},
                    {"+", true, {10, 10, 40, 40}},
                    {"Continue", true, {0, 0, 540, 960}},
                    {"Open", true, {480, 10, 40, 40}}};
    TerminalRenderer wide(keys.read, out, 540, 960);
    out.str("");
    PresentSteady(wide, frame);
    EXPECT_NE(out.str().find("Press Enter to read on"), std::string::npos) << out.str();
    ASSERT_EQ(write(keys.write, "\n", 1), 1);
    events.clear();
    wide.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].y, 480.f);
}

// A title card shows nothing to press but the balance's store button, always at hand: Enter,
// meant to read on, does not open the store.
TEST(TerminalRenderer, EnterNeverPressesAButtonKeptAsideEvenWhenItIsTheOnlyOne) {
    Pipe keys;
    std::ostringstream out;
    TerminalRenderer t(keys.read, out, 540, 960);
    DrawList frame;
    frame.screen = {{"Episode 1. Green Light", false, {40, 400, 460, 60}}, {"Store", true, {10, 10, 40, 40}, true}};
    PresentSteady(t, frame);
    EXPECT_EQ(out.str(), "\nEpisode 1. Green Light\n1. Store\nType a button number and press Enter (q quits).\n");
    ASSERT_EQ(write(keys.write, "\n", 1), 1);
    std::vector<InputEvent> events;
    t.Poll(events);
    EXPECT_TRUE(events.empty());
    // A popup's one button beside it is still what Enter presses.
    frame.screen.push_back({"OK", true, {170, 600, 200, 60}});
    out.str("");
    PresentSteady(t, frame);
    EXPECT_NE(out.str().find("Press Enter to read on"), std::string::npos) << out.str();
    ASSERT_EQ(write(keys.write, "\n", 1), 1);
    t.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].y, 630.f);
}

TEST(TerminalRenderer, OptionsArrivingOneByOnePrintOnceAllHaveArrived) {
    std::ostringstream out;
    TerminalRenderer t(-1, out);
    DrawList frame;
    frame.screen = {{"He is waiting for an answer.", false, {}}};
    PresentSteady(t, frame);
    out.str("");
    frame.screen.clear();
    for (const char* option : {"Race", "Walk away", "Say nothing"}) {
        frame.screen.push_back({option, true, {0, 100.f * static_cast<float>(frame.screen.size()), 10, 10}});
        for (int i = 0; i < 9; ++i) t.Present(frame);  // the next one follows in 0.15 s
    }
    EXPECT_EQ(out.str(), "");
    PresentSteady(t, frame);
    EXPECT_EQ(out.str(), "\n1. Race\n2. Walk away\n3. Say nothing\nType a button number and press Enter (q quits).\n");
}

TEST(TerminalRenderer, ANumberPressesTheCentreOfThatButtonAndBadInputIsExplained) {
    Pipe keys;
    std::ostringstream out;
    TerminalRenderer t(keys.read, out);
    DrawList frame;
    frame.screen = {{"Left", true, {0, 0, 10, 10}}, {"Right", true, {100, 200, 50, 20}}};
    PresentSteady(t, frame);
    const char input[] = "7\nx\n2\nq\n";
    ASSERT_EQ(write(keys.write, input, sizeof input - 1), static_cast<ssize_t>(sizeof input - 1));
    std::vector<InputEvent> events;
    t.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    frame.screen = {{"Next", true, {0, 0, 10, 10}}};
    PresentSteady(t, frame);
    t.Poll(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].x, 125.f);
    EXPECT_EQ(events[0].y, 210.f);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Quit);
    EXPECT_NE(out.str().find("There is no button 7."), std::string::npos);
    EXPECT_NE(out.str().find("Not a button number: x"), std::string::npos);
}

TEST(TerminalRenderer, HIsTheHistoryKey) {
    Pipe keys;
    std::ostringstream out;
    TerminalRenderer t(keys.read, out);
    DrawList frame;
    frame.screen = {{"A line.", false, {0, 0, 10, 10}}, {"Next", true, {0, 0, 10, 10}}};
    PresentSteady(t, frame);
    const char input[] = " h \n";
    ASSERT_EQ(write(keys.write, input, sizeof input - 1), static_cast<ssize_t>(sizeof input - 1));
    std::vector<InputEvent> events;
    t.Poll(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[0].key, 'h');
    EXPECT_EQ(out.str().find("Not a button"), std::string::npos);
}

TEST(TerminalRenderer, WhatIsTypedAfterAPressWaitsForTheNextScreen) {
    Pipe keys;
    std::ostringstream out;
    TerminalRenderer t(keys.read, out);
    DrawList frame;
    frame.screen = {{"Continue", true, {0, 0, 540, 960}}};
    PresentSteady(t, frame);
    ASSERT_EQ(write(keys.write, "1\n2\n", 4), 4);
    std::vector<InputEvent> events;
    t.Poll(events);
    EXPECT_EQ(events.size(), 2u);  // the press; "2" is not sent to the leaving screen's tap area
    frame.screen = {{"Race", true, {0, 0, 10, 10}}, {"Walk", true, {0, 100, 10, 10}}};
    for (int i = 0; i < 10; ++i) {
        t.Present(frame);
        t.Poll(events);
    }
    EXPECT_EQ(events.size(), 2u);
    PresentSteady(t, frame);
    t.Poll(events);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].y, 105.f);  // "2" went to the second option
}

TEST(TerminalRenderer, ANumberTypedBeforeTheFirstScreenWaitsForIt) {
    Pipe keys;
    std::ostringstream out;
    TerminalRenderer t(keys.read, out);
    ASSERT_EQ(write(keys.write, "1\n", 2), 2);
    std::vector<InputEvent> events;
    t.Poll(events);
    EXPECT_TRUE(events.empty());
    DrawList frame;
    frame.screen = {{"Play", true, {0, 0, 10, 10}}};
    PresentSteady(t, frame);
    t.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(out.str().find("There is no button"), std::string::npos);
}

}  // namespace
}  // namespace Engine
