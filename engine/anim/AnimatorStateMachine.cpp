/*
 * Plays an animator controller: the constructor turns its names into indices and checks them, Step
 * picks transitions and advances time, and Sample blends the clips into one value per property.
 * Parameters are shared by all layers, while each layer has its own current state, its clock and
 * possibly a next state being blended in. A layer's `next` below 0 means that no transition is
 * running. Settle jumps to the ends of transitions and one-shot clips but starts nothing itself,
 * so a Step has to follow it for any transition those ends allow.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/InternedString.h"

namespace Engine {

bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == InternId(name); }

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
    if (!_controller) throw ArgumentError("animator controller is null");
    const auto& c = *_controller;
    for (const auto& p : c.parameters) {
        _paramIds.push_back(InternId(p.name));
        _paramTypes.push_back(p.type);
    }
    auto findClip = [&](const std::string& name) -> int {
        // A state may have no clip, marked by -1; a name that is not found is an error. With
        // duplicate names the first clip wins.
        if (name.empty()) return -1;
        for (std::size_t i = 0; i < c.clips.size(); ++i)
            if (c.clips[i].name == name) return static_cast<int>(i);
        throw ArgumentError("animator: no clip named '" + name + "'");
    };
    for (const auto& clip : c.clips) {
        std::vector<Curve> curves;
        for (const auto& b : clip.curves) {
            // Clips that animate the same path and property share one slot, which is what lets
            // Sample blend them.
            auto it = std::find_if(_bindings.begin(), _bindings.end(), [&](const BindingKey& k) {
                return k.path == b.path && k.property == b.property;
            });
            if (it == _bindings.end()) it = _bindings.insert(_bindings.end(), {b.path, b.property});
            // The pointer leads into the controller's own data, which stays alive because the
            // machine shares ownership of it.
            curves.push_back({static_cast<int>(it - _bindings.begin()), &b.curve});
        }
        _clipCurves.push_back(std::move(curves));
    }
    for (const auto& l : c.layers) {
        // The layer's current state is used as an index without a check, so each layer needs at
        // least one state.
        if (l.states.empty()) throw ArgumentError("animator: layer '" + l.name + "' has no states");
        LayerDef def;
        def.weight = l.weight;
        auto findState = [&](const std::string& name) -> int {
            for (std::size_t i = 0; i < l.states.size(); ++i)
                if (l.states[i].name == name) return static_cast<int>(i);
            throw ArgumentError("animator: layer '" + l.name + "' has no state named '" + name + "'");
        };
        for (const auto& s : l.states) def.states.push_back({InternId(s.name), findClip(s.clip), s.speed});
        def.defaultState = l.defaultState.empty() ? 0 : findState(l.defaultState);
        for (const auto& t : l.transitions) {
            // An empty `from` becomes -1, any state. A negative duration counts as 0, an instant
            // change.
            Transition tr{t.from.empty() ? -1 : findState(t.from), findState(t.to), t.hasExitTime,
                          t.exitTime, std::max(0.f, t.duration), {}};
            for (const auto& cond : t.conditions) {
                const int p = ParamIndex(InternId(cond.parameter));
                if (p < 0) throw ArgumentError("animator: no parameter named '" + cond.parameter + "'");
                tr.conditions.push_back({p, cond.mode, cond.threshold});
            }
            // Such a transition would pass both tests in Step every time, so its source state
            // could not be held.
            if (!tr.hasExitTime && tr.conditions.empty())
                throw ArgumentError("animator: transition to '" + t.to + "' has neither exit time nor conditions");
            def.transitions.push_back(std::move(tr));
        }
        _layerDefs.push_back(std::move(def));
    }
    // Must come last: the layers start from the default states collected above.
    Reset();
}

int AnimatorStateMachine::ParamIndex(std::int32_t id) const {
    // Id 0 stands for no name and matches no parameter.
    if (id == 0) return -1;
    for (std::size_t i = 0; i < _paramIds.size(); ++i)
        if (_paramIds[i] == id) return static_cast<int>(i);
    return -1;
}

void AnimatorStateMachine::Reset() {
    _params.clear();
    // Triggers start unset, whatever default the data gives them.
    for (const auto& p : _controller->parameters)
        _params.push_back(p.type == AnimatorParameterType::Trigger ? 0.f : p.defaultValue);
    _layers.assign(_layerDefs.size(), {});
    for (std::size_t i = 0; i < _layerDefs.size(); ++i) _layers[i].state = _layerDefs[i].defaultState;
}

void AnimatorStateMachine::SetTrigger(std::int32_t id) {
    if (int i = ParamIndex(id); i >= 0) _params[i] = 1;
}
void AnimatorStateMachine::ResetTrigger(std::int32_t id) {
    if (int i = ParamIndex(id); i >= 0) _params[i] = 0;
}
void AnimatorStateMachine::SetBool(std::int32_t id, bool value) {
    if (int i = ParamIndex(id); i >= 0) _params[i] = value ? 1.f : 0.f;
}
void AnimatorStateMachine::SetInteger(std::int32_t id, int value) {
    // All parameters are stored as floats, so integers are exact only up to 16777216 in magnitude.
    if (int i = ParamIndex(id); i >= 0) _params[i] = static_cast<float>(value);
}
void AnimatorStateMachine::SetFloat(std::int32_t id, float value) {
    if (int i = ParamIndex(id); i >= 0) _params[i] = value;
}
bool AnimatorStateMachine::GetBool(std::int32_t id) const {
    const int i = ParamIndex(id);
    return i >= 0 && _params[i] != 0;
}
int AnimatorStateMachine::GetInteger(std::int32_t id) const {
    const int i = ParamIndex(id);
    // Rounds to the nearest integer, so a parameter set to 2.6 as a float reads as 3.
    return i >= 0 ? static_cast<int>(std::lround(_params[i])) : 0;
}
float AnimatorStateMachine::GetFloat(std::int32_t id) const {
    const int i = ParamIndex(id);
    return i >= 0 ? _params[i] : 0.f;
}

float AnimatorStateMachine::NormalizedTime(const State& s, float time) const {
    // No clip, or one of zero length, counts as finished, which also avoids a division by zero.
    if (s.clip < 0) return 1;
    const float len = _controller->clips[s.clip].Length();
    if (len <= 0) return 1;
    // Not clamped or wrapped: 3 seconds at speed 2 in a clip of length 4 give 1.5. A negative
    // speed gives negative times.
    return time * s.speed / len;
}

bool AnimatorStateMachine::ConditionsHold(const Transition& t) const {
    // All conditions must hold; an empty list passes and leaves the decision to the exit time.
    for (const auto& c : t.conditions) {
        const float v = _params[c.param];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0; break;
            case AnimatorConditionMode::IfNot: ok = v == 0; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AnimatorStateMachine::ExitTimeReached(const Transition& t, const State& s, float time) const {
    if (!t.hasExitTime) return true;
    const float nt = NormalizedTime(s, time);
    const bool loop = s.clip >= 0 && _controller->clips[s.clip].loop;
    // The time of a one-shot clip runs on past 1, so an exit time such as 1.5 can still be
    // reached.
    if (!loop) return nt >= t.exitTime;
    // A looping clip may leave in the last part of each pass: with exit time 0.75, time 2.5 fails
    // and 2.8 passes. The second test makes an exit time of 1.75 wait for the second pass.
    return nt - std::floor(nt) >= t.exitTime - std::floor(t.exitTime) && nt >= t.exitTime;
}

void AnimatorStateMachine::Begin(LayerRun& run, const Transition& t) {
    // Triggers are spent by the transition that used them.
    for (const auto& c : t.conditions)
        if (_paramTypes[c.param] == AnimatorParameterType::Trigger) _params[c.param] = 0;
    // An instant change never sets `next`, so Sample never divides by a zero duration.
    if (t.duration <= 0) {
        run.state = t.to;
        run.time = 0;
        run.next = -1;
        return;
    }
    // `state` stays the old one until the transition ends, as both states play meanwhile.
    run.next = t.to;
    run.nextTime = 0;
    run.transitionTime = 0;
    run.transitionDuration = t.duration;
}

bool AnimatorStateMachine::Settle() {
    bool moved = false;
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        LayerRun& run = _layers[li];
        if (run.next >= 0) {
            run.state = run.next;
            // The entered state keeps the time it played during the transition.
            run.time = run.nextTime;
            run.next = -1;
            moved = true;
        }
        const State& cur = _layerDefs[li].states[run.state];
        // Loops, states without a clip and those that do not run forward have no end to jump to.
        if (cur.clip < 0 || _controller->clips[cur.clip].loop || cur.speed <= 0) continue;
        // In seconds of play: a clip of length 1 at speed 2 ends at 0.5.
        const float end = _controller->clips[cur.clip].Length() / cur.speed;
        if (run.time < end) {
            run.time = end;
            moved = true;
        }
    }
    return moved;
}

void AnimatorStateMachine::Step(float dt) {
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        const LayerDef& def = _layerDefs[li];
        LayerRun& run = _layers[li];
        // A running transition cannot be interrupted; others are tested only once it is over.
        if (run.next < 0) {
            const State& cur = def.states[run.state];
            for (const auto& t : def.transitions) {
                // An any-state transition may also lead to the current state, which then starts
                // again.
                if (t.from >= 0 && t.from != run.state) continue;
                // Tested with the time before this step, so an exit time passed during one step
                // takes effect in the next.
                if (!ExitTimeReached(t, cur, run.time) || !ConditionsHold(t)) continue;
                Begin(run, t);
                // The first match in list order wins, at most one per layer and step. Its triggers
                // are already spent when later layers are tested.
                break;
            }
        }
        run.time += dt;
        if (run.next >= 0) {
            run.nextTime += dt;
            run.transitionTime += dt;
            // The step that begins a transition counts too: one of 0.25 s at 0.125 s per step ends
            // in its second step.
            if (run.transitionTime >= run.transitionDuration) {
                run.state = run.next;
                run.time = run.nextTime;
                run.next = -1;
            }
        }
    }
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const State& s = _layerDefs[layer].states[_layers[layer].state];
    const AnimationClip* clip = s.clip >= 0 ? &_controller->clips[s.clip] : nullptr;
    // The length is the clip's own, not divided by the state's speed.
    return {s.nameHash, NormalizedTime(s, _layers[layer].time), clip ? clip->Length() : 0.f,
            clip && clip->loop};
}

AnimatorStateInfo AnimatorStateMachine::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || _layers[layer].next < 0) return {};
    const State& s = _layerDefs[layer].states[_layers[layer].next];
    const AnimationClip* clip = s.clip >= 0 ? &_controller->clips[s.clip] : nullptr;
    return {s.nameHash, NormalizedTime(s, _layers[layer].nextTime), clip ? clip->Length() : 0.f,
            clip && clip->loop};
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[layer].next >= 0;
}

bool AnimatorStateMachine::IsAnimating() const {
    for (int l = 0; l < layerCount(); ++l)
        if (IsInTransition(l) || GetCurrentAnimatorStateInfo(l).normalizedTime < 1) return true;
    return false;
}

bool AnimatorStateMachine::IsPlaying(std::int32_t stateId, int layer) const {
    // Works because StateNormalizedTime raises negative times to 0, so a state running backwards
    // still counts as playing.
    return StateNormalizedTime(stateId, layer) >= 0;
}

float AnimatorStateMachine::StateNormalizedTime(std::int32_t stateId, int layer) const {
    if (layer < 0 || layer >= layerCount() || stateId == 0) return -1;
    // During a transition both ends play: the state being left, then the one being entered.
    const AnimatorStateInfo cur = GetCurrentAnimatorStateInfo(layer);
    // The current state is tested first, so in a transition from a state to itself the time of the
    // outgoing run is reported.
    if (cur.nameHash == stateId) return std::max(0.f, cur.normalizedTime);
    if (IsInTransition(layer)) {
        const AnimatorStateInfo next = GetNextAnimatorStateInfo(layer);
        if (next.nameHash == stateId) return std::max(0.f, next.normalizedTime);
    }
    return -1;
}

void AnimatorStateMachine::SampleState(const State& s, float time, float weight, std::vector<float>& values,
                                       std::vector<std::uint8_t>& layerWritten) const {
    // A state without a clip writes nothing, so its properties keep the pose they had.
    if (s.clip < 0) return;
    const AnimationClip& clip = _controller->clips[s.clip];
    const float local = clip.LocalTime(time * s.speed);
    for (const auto& c : _clipCurves[s.clip]) {
        const float v = c.curve->Evaluate(local);
        if (layerWritten[c.binding]) {
            // Moves from the value already there towards the new one: 0 towards 10 at weight 0.25
            // gives 2.5.
            values[c.binding] += (v - values[c.binding]) * weight;
        } else {
            // With nothing to blend with, the value is taken whole, so a property that only the
            // entered state animates does not fade in.
            values[c.binding] = v;
            layerWritten[c.binding] = 1;
        }
    }
}

void AnimatorStateMachine::Sample(std::vector<float>& values, std::vector<std::uint8_t>& written) const {
    const std::size_t n = _bindings.size();
    values.assign(n, 0.f);
    written.assign(n, 0);
    // Not cleared, as entries are read only where _scratchWritten is set. These buffers are reused
    // by each call, so one machine must not be sampled from two threads at once.
    _scratch.resize(n);
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        const LayerDef& def = _layerDefs[li];
        const LayerRun& run = _layers[li];
        _scratchWritten.assign(n, 0);
        // The current state goes first at full weight, so the next state has a value to blend
        // with.
        SampleState(def.states[run.state], run.time, 1.f, _scratch, _scratchWritten);
        if (run.next >= 0) {
            const float w = std::clamp(run.transitionTime / run.transitionDuration, 0.f, 1.f);
            SampleState(def.states[run.next], run.nextTime, w, _scratch, _scratchWritten);
        }
        // Later layers override earlier ones by their weight; the first layer always writes.
        for (std::size_t i = 0; i < n; ++i) {
            if (!_scratchWritten[i]) continue;
            // A later layer that is the first to write a property sets it in full, whatever its
            // weight. Otherwise 0.2 below and 1.0 above at weight 0.5 give 0.6.
            if (written[i] && li > 0) {
                values[i] += (_scratch[i] - values[i]) * def.weight;
            } else {
                values[i] = _scratch[i];
                written[i] = 1;
            }
        }
    }
}

}  // namespace Engine
