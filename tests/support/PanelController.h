#pragma once
// Panel animation state machines for the UI tests and the UI benchmarks:
// Hidden --show--> Showing (clip) --exit--> Shown --hide--> Hiding (clip) --exit--> Hidden.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace KalvoTest {

// Clips of `seconds` that animate nothing; each further layer i starts busy in a clip of
// `seconds` * (i + 1), then idles.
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

// The same on one layer, with "show" fading the panel's canvas group in and scaling it up from
// 85 %, and "hide" the reverse.
inline std::shared_ptr<Engine::AnimatorController> FadingPanelController(float seconds) {
    auto c = PanelController(seconds);
    auto animate = [seconds](Engine::AnimationClip& clip, float from, float to) {
        const float s0 = 0.85f + 0.15f * from, s1 = 0.85f + 0.15f * to;
        clip.curves.push_back({"", "CanvasGroup.alpha", {{{0, from}, {seconds, to}}}});
        clip.curves.push_back({"", "Transform.localScale.x", {{{0, s0}, {seconds, s1}}}});
        clip.curves.push_back({"", "Transform.localScale.y", {{{0, s0}, {seconds, s1}}}});
    };
    animate(c->clips[0], 0, 1);
    animate(c->clips[1], 1, 0);
    return c;
}

}  // namespace KalvoTest
