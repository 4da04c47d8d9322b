#pragma once
// The UI framework's test world: the headless engine on its virtual clock, the UI types
// registered, a canvas with an event system, and a panel animation state machine whose "show" and
// "hide" states play clips of a given length on one or two layers.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/async/Task.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/UiTypes.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace KalvoTest {

// Hidden --show--> Showing (clip) --exit--> Shown --hide--> Hiding (clip) --exit--> Hidden, clips of
// `seconds`; each further layer i starts busy in a clip of `seconds` * (i + 1), then idles.
inline std::shared_ptr<Engine::AnimatorController> PanelController(float seconds, int layers = 1) {
    using namespace Engine;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"show", AnimatorParameterType::Trigger, 0},
                     {"hide", AnimatorParameterType::Trigger, 0},
                     {"type", AnimatorParameterType::Int, 0}};
    auto on = [](const char* from, const char* to, const char* trigger) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.conditions = {{trigger, AnimatorConditionMode::If, 0}};
        return t;
    };
    auto exit = [](const char* from, const char* to) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        t.hasExitTime = true;
        t.exitTime = 1;
        return t;
    };
    c->clips.push_back({"show", seconds, false, {}});
    c->clips.push_back({"hide", seconds, false, {}});
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Hidden";
    base.states = {{"Hidden", "", 1}, {"Showing", "show", 1}, {"Shown", "", 1}, {"Hiding", "hide", 1}};
    base.transitions = {on("Hidden", "Showing", "show"), on("Shown", "Showing", "show"), on("Shown", "Hiding", "hide"),
                        on("Hidden", "Hiding", "hide"),  exit("Showing", "Shown"),        exit("Hiding", "Hidden")};
    c->layers.push_back(base);
    for (int i = 1; i < layers; ++i) {
        const std::string n = std::to_string(i);
        c->clips.push_back({"busy" + n, seconds * static_cast<float>(i + 1), false, {}});
        AnimatorLayer layer;
        layer.name = "L" + n;
        layer.states = {{"Busy", "busy" + n, 1}, {"Idle", "", 1}};
        layer.transitions = {exit("Busy", "Idle")};
        c->layers.push_back(layer);
    }
    return c;
}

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
