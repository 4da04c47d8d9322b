#pragma once
// Runs an AnimatorController: parameter values by interned id, per-layer state and transition
// progress, and sampling of the animated properties. Knows nothing of objects; the Animator
// component applies the sampled values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace Engine {

struct AnimatorStateInfo {
    std::int32_t nameHash = 0;  // interned id of the state's name
    float normalizedTime = 0;
    float length = 0;           // seconds
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class AnimatorStateMachine {
public:
    // Unknown state, clip or parameter names fail with an ArgumentError naming them.
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *_controller; }

    // Parameters by interned id; an unknown id is ignored (and reads as zero).
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::int32_t id);
    void SetBool(std::int32_t id, bool value);
    void SetInteger(std::int32_t id, int value);
    void SetFloat(std::int32_t id, float value);
    bool GetBool(std::int32_t id) const;
    int GetInteger(std::int32_t id) const;
    float GetFloat(std::int32_t id) const;
    bool HasParameter(std::int32_t id) const { return ParamIndex(id) >= 0; }

    // Takes the due transitions, then advances every layer by `dt` seconds.
    void Step(float dt);
    // Ends every transition and every clip that does not loop where it would end (the pose a
    // reduced-motion player sees at once); false when nothing was under way.
    bool Settle();
    // Back to the default states and parameter values.
    void Reset();

    int layerCount() const { return static_cast<int>(_layers.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Polling queries for code that waits on the animation (see Animator).
    bool IsAnimating() const;
    bool IsPlaying(std::int32_t stateId, int layer) const;
    float StateNormalizedTime(std::int32_t stateId, int layer) const;

    // The distinct (path, property) pairs animated by any clip, in first-use order.
    struct BindingKey {
        std::string path;
        std::string property;
    };
    const std::vector<BindingKey>& Bindings() const { return _bindings; }
    // Writes the value of every binding the current poses animate; `written[i]` tells which.
    void Sample(std::vector<float>& values, std::vector<std::uint8_t>& written) const;

private:
    struct Condition {
        int param;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1 = any state
        int to;
        bool hasExitTime;
        float exitTime;
        float duration;
        std::vector<Condition> conditions;
    };
    struct State {
        std::int32_t nameHash;
        int clip;  // -1 = none
        float speed;
    };
    struct Curve {
        int binding;
        const AnimationCurve* curve;
    };
    struct LayerDef {
        int defaultState;
        float weight;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };
    struct LayerRun {
        int state = 0;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float transitionTime = 0;
        float transitionDuration = 0;
    };

    int ParamIndex(std::int32_t id) const;
    float NormalizedTime(const State& s, float time) const;
    bool ConditionsHold(const Transition& t) const;
    bool ExitTimeReached(const Transition& t, const State& s, float time) const;
    void Begin(LayerRun& run, const Transition& t);
    void SampleState(const State& s, float time, float weight, std::vector<float>& values,
                     std::vector<std::uint8_t>& layerWritten) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<std::int32_t> _paramIds;
    std::vector<AnimatorParameterType> _paramTypes;
    std::vector<float> _params;
    std::vector<LayerDef> _layerDefs;
    std::vector<LayerRun> _layers;
    std::vector<std::vector<Curve>> _clipCurves;  // per clip
    std::vector<BindingKey> _bindings;
    mutable std::vector<float> _scratch;
    mutable std::vector<std::uint8_t> _scratchWritten;
};

}  // namespace Engine
