// The keyboard on the UI: Tab and the arrows move a visible focus over the buttons of the
// top-most screen in reading order, Enter presses the focused one (or the only one).
#include <gtest/gtest.h>

#include "engine/input/Keys.h"
#include "engine/loop/Reset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace EngineTesting;

Engine::InputEvent Key(int key) {
    Engine::InputEvent e;
    e.kind = Engine::InputEvent::Kind::Key;
    e.key = key;
    return e;
}

class KeyboardFocusTest : public ::testing::Test {
protected:
    KeyboardFocusTest() {
        // Clears the engine's global state before the event system and canvas are made, so nothing
        // from another test takes part.
        Engine::Reset();
        MakeEventSystem();
        canvas = &MakeCanvas();
    }
    ~KeyboardFocusTest() override { Engine::Reset(); }

    // The corners are in canvas units with y pointing up. The counter is captured by reference and
    // must outlive the button's clicks.
    Engine::Button& MakeButton(const char* name, float x0, float y0, float x1, float y1, int& presses) {
        Engine::Image& image = MakeImage(name, *canvas, x0, y0, x1, y1);
        auto& b = image.gameObject().AddComponent<Engine::Button>();
        connections.push_back(b.onClick.Connect([&presses] { ++presses; }));
        return b;
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys) {
            // A frame is built before each key, so every event is dispatched against the current
            // layout.
            BuildFrame();
            Engine::UiSystem::Dispatch({Key(k)});
        }
    }
    // Returns an empty string when no button has the focus.
    std::string Focused() {
        BuildFrame();
        auto* go = Engine::UiSystem::FocusedButton();
        return go ? go->name() : "";
    }

    Engine::GameObject* canvas = nullptr;
    std::vector<Engine::Connection> connections;
};

TEST_F(KeyboardFocusTest, TheArrowsMoveInReadingOrderAndEnterPressesTheFocusedButton) {
    int top = 0, left = 0, right = 0;
    MakeButton("Right", 600, 200, 900, 300, right);  // made first, read last
    MakeButton("Left", 100, 200, 400, 300, left);
    MakeButton("Top", 100, 1500, 900, 1600, top);
    EXPECT_EQ(Focused(), "");
    Keys({Engine::Keys::Return});  // several buttons and none focused: nothing to press
    EXPECT_EQ(top + left + right, 0);
    struct Step {
        int key;
        const char* focused;
    };
    // Tab, Down and Right step forward through Top, Left, Right, while Up and Left step back. Both
    // directions wrap: Tab on Right leads to Top, and Up on Top leads to Right.
    for (const Step& s : {Step{Engine::Keys::Tab, "Top"}, Step{Engine::Keys::Down, "Left"}, Step{Engine::Keys::Right, "Right"},
                          Step{Engine::Keys::Tab, "Top"}, Step{Engine::Keys::Up, "Right"}, Step{Engine::Keys::Left, "Left"}}) {
        Keys({s.key});
        EXPECT_EQ(Focused(), s.focused) << s.key;
    }
    Keys({Engine::Keys::Return});
    EXPECT_EQ(left, 1);
    EXPECT_EQ(top + right, 0);

    // The focus is drawn: an amber ring around the button, outside it.
    const Engine::DrawList frame = BuildFrame();
    int ring = 0;
    // Picks out the ring by its colour, strong in red and weak in blue. It consists of four
    // rectangles, and none may lie strictly inside the focused button, Left. ScreenY flips the
    // axis, so the button's upper edge is ScreenY(300).
    for (const auto& c : frame.commands)
        if (c.kind == Engine::DrawCommand::Kind::Rect && c.color.r > 0.9f && c.color.b < 0.3f) {
            ++ring;
            EXPECT_FALSE(c.rect.x > 100 && c.rect.x + c.rect.w < 400 && c.rect.y > ScreenY(300) && c.rect.y + c.rect.h < ScreenY(200));
        }
    EXPECT_EQ(ring, 4);

    // The middle of Right. The click presses it and clears the keyboard focus instead of moving it
    // there.
    Tap(750, ScreenY(250));  // the pointer takes over
    EXPECT_EQ(right, 1);
    EXPECT_EQ(Focused(), "");
}

TEST_F(KeyboardFocusTest, EnterPressesTheOnlyButtonAndAFullScreenBlockerHidesWhatIsBehind) {
    int behind = 0, only = 0;
    MakeButton("Behind", 100, 200, 400, 300, behind);
    // Made after Behind and before Close, so it covers the first and lies under the second.
    MakeImage("Blocker", *canvas, 0, 0, kScreenW, kScreenH, {0, 0, 0, 0.9f}).raycastTarget = true;
    MakeButton("Close", 100, 500, 400, 600, only);
    // Close is the only button that can be reached, so Enter presses it without any focus.
    Keys({Engine::Keys::Return});
    EXPECT_EQ(only, 1);
    // Two presses, because Close sits higher and comes first in reading order anyway. If Behind
    // took part, the second Tab would land on it.
    Keys({Engine::Keys::Tab, Engine::Keys::Tab});
    EXPECT_EQ(Focused(), "Close");
    EXPECT_EQ(behind, 0);
}

}  // namespace
