// The debug console's panel in the window: its key opens it over the game, the keys typed while it
// is open make its line and reach the game no more, Enter answers, and closing it hands the keys back.
#include "app/kalvo/ConsolePanel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/Keys.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/loop/EngineTest.h"

namespace {

using Engine::InputEvent;
using Kind = InputEvent::Kind;

InputEvent Key(int key) {
    InputEvent e;
    e.kind = Kind::Key;
    e.key = key;
    return e;
}

InputEvent Typed(std::string text, Kind kind = Kind::Text) {
    InputEvent e;
    e.kind = kind;
    e.text = std::move(text);
    return e;
}

class ConsolePanelTest : public EngineTesting::EngineTest {};

TEST_F(ConsolePanelTest, ItsKeyOpensThePanelWhichTakesTheKeysTypedAndAnswersOnEnter) {
    Kalvo::App::ConsolePanel console;
    std::vector<InputEvent> events = {Key(Engine::Keys::Space)};
    console.Filter(events);
    EXPECT_EQ(events.size(), 1u) << "closed, the game has its keys";
    EXPECT_EQ(Engine::GameObject::Find("DebugConsole"), nullptr);

    InputEvent tap;
    tap.kind = Kind::PointerDown;
    events = {Key(Engine::Keys::Backquote), Typed("`"), Typed("gex"), Key(Engine::Keys::Backspace), Typed("t roll"), tap};
    console.Filter(events);
    ASSERT_TRUE(console.open());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);  // the pointer still reaches the game
    EXPECT_NE(console.shownText().find("> get roll_"), std::string::npos) << console.shownText();
    Engine::GameObject* panel = Engine::GameObject::Find("DebugConsole");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_GT(panel->GetComponent<Engine::Canvas>()->sortingOrder, 100);  // over every screen of the game

    events = {Key(Engine::Keys::Return), Key('h')};
    console.Filter(events);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(console.shownText().find("> get roll\nget: no story is playing\n> _"), std::string::npos)
        << console.shownText();

    // Up brings the last line back; F1 closes, and the keys are the game's again.
    events = {Key(Engine::Keys::Up)};
    console.Filter(events);
    EXPECT_NE(console.shownText().find("> get roll_"), std::string::npos) << console.shownText();
    events = {Key(Engine::Keys::F1), Key('h')};
    console.Filter(events);
    EXPECT_FALSE(console.open());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, 'h');
}

// In the terminal a ":" line is a command whether the panel is open or not; its answer is printed.
TEST_F(ConsolePanelTest, ACommandLineIsAnsweredOnTheTerminal) {
    std::ostringstream out;
    Kalvo::App::ConsolePanel console(&out);
    Engine::FrontEndOptions options;
    options.inputFd = -1;
    options.out = &out;
    auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Terminal, options);
    ASSERT_TRUE(frontEnd);
    console.Attach(*frontEnd);
    std::vector<InputEvent> events = {Typed("nonsense 1", Kind::Command), Key(' ')};
    console.Filter(events);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NE(out.str().find(":no command 'nonsense': type help\n"), std::string::npos) << out.str();
    EXPECT_FALSE(console.open());
}

}  // namespace
