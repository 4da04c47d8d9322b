/*
 * Checks that a component on a camera root turns the cameras below it ten degrees to either side
 * and back to their starting yaw. Look calls set a target and the current angle eases towards it
 * over frames, so the tests step engine time before reading angles. One child camera is left alone
 * to reveal drift; the other is moved from outside to show that the turn adds to its own pose.
 */
#include "game/persons/CameraPersonFocus.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using Kalvo::Controller::CameraPersonFocus;

namespace {

class CameraPersonFocusTest : public EngineTesting::EngineTest {
protected:
    // The root has to be declared first, because Child attaches each new camera to it.
    Engine::GameObject& root = Engine::GameObject::Create("CameraRoot");
    Engine::GameObject& still = Child("Still", 30);
    Engine::GameObject& animated = Child("Animated", 0);
    CameraPersonFocus& focus = root.AddComponent<CameraPersonFocus>();

    Engine::GameObject& Child(const char* name, float yaw) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        go.transform().SetParent(&root.transform());
        go.transform().SetLocalEulerAngles({5, yaw, 0});
        return go;
    }
    static float Yaw(Engine::GameObject& go) {
        // Angles above 180 are shifted to negative, so 350 reads as -10 and can be compared across
        // zero.
        float y = go.transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
    static void Seconds(float s) {
        const float end = Engine::Time::time() + s;
        while (Engine::Time::time() < end) Frames(1);
    }
};

TEST_F(CameraPersonFocusTest, TurnsTowardsTheSpeakerAndBackToExactlyTheStartWithoutDrift) {
    focus.LookLeft();
    Seconds(0.3f);
    EXPECT_LT(Yaw(still), 30);
    EXPECT_GT(Yaw(still), 20);
    Seconds(6);  // the smoothing snaps once within 0.01 degrees
    // The turn is an offset: -10 on a camera standing at 30 gives 20.
    EXPECT_EQ(focus.Current(), -10);
    EXPECT_NEAR(Yaw(still), 20, 1e-3);
    EXPECT_NEAR(still.transform().localEulerAngles().x, 5, 1e-3);
    Seconds(2);  // a static camera stays put once the turn is done
    EXPECT_NEAR(Yaw(still), 20, 1e-3);

    // Something else moves a camera: the turn is applied on top of its own yaw.
    animated.transform().SetLocalEulerAngles({5, 90, 0});
    Frames(1);
    EXPECT_NEAR(Yaw(animated), 80, 1e-3);

    focus.LookCenter();
    Seconds(7);
    EXPECT_EQ(focus.Current(), 0);
    EXPECT_NEAR(Yaw(still), 30, 1e-3);

    focus.LookRight();
    // The target changes at once, before a frame has eased the angle towards it.
    EXPECT_EQ(focus.Target(), 10);
    EXPECT_THROW(focus.Look(static_cast<CameraPersonFocus::EDirection>(7)), Engine::NotImplementedError);
}

}  // namespace
