#include "engine/render/TerminalRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

namespace Engine {
namespace {

TEST(TerminalRenderer, PrintsTextsAndNumbersButtonsOnlyWhenTheScreenChanges) {
    std::ostringstream out;
    TerminalRenderer t(-1, out);
    DrawList frame;
    frame.screen = {{"Title\nSecond line", false, {}}, {"Left", true, {0, 0, 10, 10}}, {"", true, {20, 0, 10, 10}}};
    t.Present(frame);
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
    t.Present(frame);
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
    t.Present(frame);
    EXPECT_EQ(out.str(), "\nSecond line.\n\nSecond line.\n1. Continue\nType a button number and press Enter (q quits).\n");
}

TEST(TerminalRenderer, ANumberPressesTheCentreOfThatButtonAndBadInputIsExplained) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::ostringstream out;
    TerminalRenderer t(fds[0], out);
    DrawList frame;
    frame.screen = {{"Left", true, {0, 0, 10, 10}}, {"Right", true, {100, 200, 50, 20}}};
    t.Present(frame);
    const char input[] = "2\n7\nx\nq\n";
    ASSERT_EQ(write(fds[1], input, sizeof input - 1), static_cast<ssize_t>(sizeof input - 1));
    std::vector<InputEvent> events;
    t.Poll(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].x, 125.f);
    EXPECT_EQ(events[0].y, 210.f);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Quit);
    EXPECT_NE(out.str().find("There is no button 7."), std::string::npos);
    EXPECT_NE(out.str().find("Not a button number: x"), std::string::npos);
    close(fds[1]);
    close(fds[0]);
}

TEST(TerminalRenderer, ANumberTypedBeforeTheFirstScreenWaitsForIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::ostringstream out;
    TerminalRenderer t(fds[0], out);
    ASSERT_EQ(write(fds[1], "1\n", 2), 2);
    std::vector<InputEvent> events;
    t.Poll(events);
    EXPECT_TRUE(events.empty());
    DrawList frame;
    frame.screen = {{"Play", true, {0, 0, 10, 10}}};
    t.Present(frame);
    t.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(out.str().find("There is no button"), std::string::npos);
    close(fds[1]);
    close(fds[0]);
}

}  // namespace
}  // namespace Engine
