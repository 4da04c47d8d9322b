/*
 * Checks the input state built from batches of events, where each Feed stands for one frame. Key
 * presses last for one batch, while the pointer and the tilt hold until another event or a reset
 * changes them.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/loop/Reset.h"

namespace Engine {
namespace {

InputEvent Event(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

TEST(Input, KeysLastOneFrameWhilePointerAndTiltKeepTheirLastState) {
    Reset();
    EXPECT_EQ(Input::acceleration().z, -1);  // lying flat until a tilt arrives
    InputEvent key = Event(InputEvent::Kind::Key);
    key.key = 'q';
    InputEvent down = Event(InputEvent::Kind::PointerDown);
    down.x = 10;
    down.y = 20;
    InputEvent tilt = Event(InputEvent::Kind::Tilt);
    tilt.ax = 0.5f;
    tilt.az = -0.8f;
    Input::Feed({key, down, tilt});
    EXPECT_TRUE(Input::GetKeyDown('q'));
    EXPECT_FALSE(Input::GetKeyDown('x'));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition().y, 20);
    EXPECT_EQ(Input::acceleration().x, 0.5f);

    InputEvent up = Event(InputEvent::Kind::PointerUp);
    up.x = 30;
    // This batch has no key and no tilt: the press of q is forgotten, the tilt stays at 0.5, and
    // the pointer moves to where it was released.
    Input::Feed({up});
    EXPECT_FALSE(Input::GetKeyDown('q'));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition().x, 30);
    EXPECT_EQ(Input::acceleration().x, 0.5f);

    Reset();  // a reset engine starts from a clean input state
    EXPECT_EQ(Input::acceleration().x, 0);
    EXPECT_FALSE(Input::pointerDown());
}

}  // namespace
}  // namespace Engine
