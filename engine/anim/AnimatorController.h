#pragma once
// An animation state machine as data: parameters, layers of states playing clips, transitions.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace Engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // read as float, int or bool by type
    void Fields(Visitor& v) { v("name", name)("type", type)("default", defaultValue); }
};

enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

// A trigger or a true bool satisfies `If`; ints and floats compare with `threshold`.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    void Fields(Visitor& v) { v("parameter", parameter)("mode", mode)("threshold", threshold); }
};

// `from` empty means any state. Without exit time at least one condition is needed.
struct AnimatorTransition {
    std::string from;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;   // normalized
    float duration = 0;   // seconds
    std::vector<AnimatorCondition> conditions;
    void Fields(Visitor& v) {
        v("from", from)("to", to)("hasExitTime", hasExitTime)("exitTime", exitTime)("duration", duration)(
            "conditions", conditions);
    }
};

// A state without a clip counts as finished at once (normalized time 1).
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    void Fields(Visitor& v) { v("name", name)("clip", clip)("speed", speed); }
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    float weight = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    void Fields(Visitor& v) {
        v("name", name)("defaultState", defaultState)("weight", weight)("states", states)("transitions",
                                                                                        transitions);
    }
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;
    void Fields(Visitor& v) { v("parameters", parameters)("layers", layers)("clips", clips); }
};

}  // namespace Engine
