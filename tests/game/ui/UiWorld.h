#pragma once
// The UI framework's test world: the headless engine on its virtual clock, the UI types
// registered, a canvas with an event system, and the panel animation state machines.
#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/UiTypes.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/PanelController.h"

namespace KalvoTest {

class UiWorld : public EngineTesting::EngineTest {
protected:
    UiWorld() { Kalvo::View::RegisterUiTypes(); }

    Engine::GameObject& canvas = EngineTesting::MakeCanvas();
    Engine::GameObject& events = EngineTesting::MakeEventSystem();

    // Steps frames until `task` completes (at most `maxFrames`); answers the frames it took.
    template <class T>
    static int RunUntil(const Engine::Task<T>& task, int maxFrames = 1000) {
        int frames = 0;
        while (!task.IsCompleted() && frames < maxFrames) {
            Engine::MainLoop().Tick();
            ++frames;
        }
        return frames;
    }
    // Steps frames for `seconds` of game time.
    static void Seconds(float seconds) {
        const float end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end - 1e-4f) Engine::MainLoop().Tick();
    }
};

}  // namespace KalvoTest
