// A game controller plays as the keyboard does.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Keys.h"
#include "engine/platform/SdlRenderer.h"

namespace {

// Runs a table of controller buttons through ControllerButtonKey and compares each key code. B and
// Start both map to Escape, and a button without a key, such as the left stick press, gives 0.
TEST(ControllerButtons, StandForTheKeysThatMoveTheFocusPressAndGoBack) {
    struct Case {
        int button, key;
    };
    // Each entry spells out Case because the loop cannot deduce a type from bare braces.
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Engine::Keys::Up}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Engine::Keys::Down},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Engine::Keys::Left},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Engine::Keys::Right}, Case{SDL_CONTROLLER_BUTTON_A, Engine::Keys::Return},
                          Case{SDL_CONTROLLER_BUTTON_B, Engine::Keys::Escape}, Case{SDL_CONTROLLER_BUTTON_START, Engine::Keys::Escape},
                          Case{SDL_CONTROLLER_BUTTON_X, Engine::Keys::Space}, Case{SDL_CONTROLLER_BUTTON_Y, 'h'},
                          Case{SDL_CONTROLLER_BUTTON_LEFTSTICK, 0}})
        EXPECT_EQ(Engine::ControllerButtonKey(c.button), c.key) << c.button;
}

}  // namespace
