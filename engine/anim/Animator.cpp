/*
 * Runs a controller's state machine and copies its sampled values onto the object and its
 * children. Each late update steps the machine, binds its property slots to objects and accessors,
 * samples the slots and writes those that were set. The bound targets, values and written flags
 * are parallel arrays, indexed like the machine's bindings. Without a controller there is no
 * machine: setters do nothing and queries give neutral answers.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/Motion.h"
#include "engine/core/InternedString.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Animator);

void Animator::Fields(Visitor& v) {
    v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable)("unscaledTime", unscaledTime)("controllerPath",
                                                                                              _controllerPath);
    // An inline controller wins over the path when both are present. With neither, the current
    // controller stays.
    if (v.Reading()) {
        auto inline_ = std::make_shared<AnimatorController>();
        if (v.BeginObject("controller")) {
            inline_->Fields(v);
            v.EndObject();
            SetController(inline_);
        } else if (!_controllerPath.empty()) {
            SetController(AnimatorControllerLibrary::Load(_controllerPath));
        }
    } else if (_controller && _controllerPath.empty()) {
        // Written inline only when no path names it. Fields takes a mutable object, hence the copy
        // of the shared const controller.
        auto copy = *_controller;
        v("controller", copy);
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _sm.reset();
    // The slots are indexed by the old machine's bindings, so they must go with it.
    _bound.clear();
    // The machine's constructor throws on a controller with broken references; the old machine is
    // already gone by then.
    if (_controller) _sm.emplace(_controller);
}

AnimatorStateMachine* Animator::stateMachine() { return _sm ? &*_sm : nullptr; }

void Animator::SetTrigger(std::int32_t id) {
    // Without a machine the trigger is dropped, not kept for a controller set later.
    if (_sm) _sm->SetTrigger(id);
}
void Animator::SetTrigger(std::string_view name) { SetTrigger(InternId(name)); }
void Animator::ResetTrigger(std::int32_t id) {
    if (_sm) _sm->ResetTrigger(id);
}
void Animator::SetBool(std::int32_t id, bool value) {
    if (_sm) _sm->SetBool(id, value);
}
void Animator::SetInteger(std::int32_t id, int value) {
    if (_sm) _sm->SetInteger(id, value);
}
void Animator::SetInteger(std::string_view name, int value) { SetInteger(InternId(name), value); }
void Animator::SetFloat(std::int32_t id, float value) {
    if (_sm) _sm->SetFloat(id, value);
}
bool Animator::GetBool(std::int32_t id) { return _sm && _sm->GetBool(id); }
int Animator::GetInteger(std::int32_t id) { return _sm ? _sm->GetInteger(id) : 0; }
int Animator::layerCount() { return _sm ? _sm->layerCount() : 0; }
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    return _sm ? _sm->GetCurrentAnimatorStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    return _sm ? _sm->GetNextAnimatorStateInfo(layer) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) { return _sm && _sm->IsInTransition(layer); }
bool Animator::IsAnimating() { return _sm && _sm->IsAnimating(); }
bool Animator::IsPlaying(std::int32_t stateId, int layer) { return _sm && _sm->IsPlaying(stateId, layer); }
bool Animator::IsPlaying(std::string_view stateName, int layer) { return IsPlaying(InternId(stateName), layer); }
float Animator::GetStateNormalizedTime(std::int32_t stateId, int layer) {
    // -1 means not playing, as 0 is a valid time at the start of a state.
    return _sm ? _sm->StateNormalizedTime(stateId, layer) : -1.f;
}

void Animator::Bind() {
    const auto& keys = _sm->Bindings();
    _bound.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Bound& b = _bound[i];
        // A slot with a target is not looked up again, so a property registered later is picked up
        // only once the target is lost or SetController clears the slots.
        if (b.resolved && b.target) continue;
        b.resolved = true;
        Transform* t = keys[i].path.empty() ? &transform() : transform().Find(keys[i].path);
        b.target = Ref<GameObject>(t ? &t->gameObject() : nullptr);
        b.property = AnimatedProperties::Find(keys[i].property);
        // A missing child is looked up again next frame; an unknown property is reported once.
        if (!b.property && !b.warned) {
            b.warned = true;
            Log::Write(LogLevel::Warning, "Animator: unknown animated property '" + keys[i].property + "'",
                       &gameObject());
        }
    }
}

void Animator::Apply() {
    if (!_sm) return;
    // Bind comes first so that the slots match the arrays that Sample fills.
    Bind();
    _sm->Sample(_values, _written);
    for (std::size_t i = 0; i < _bound.size(); ++i) {
        // Slots that no active clip wrote are skipped, which leaves the object's own value in
        // place.
        if (!_written[i] || !_bound[i].property) continue;
        if (GameObject* go = _bound[i].target.get()) _bound[i].property->set(*go, _values[i]);
    }
}

void Animator::Advance(float dt) {
    if (!_sm) return;
    _sm->Step(dt);
    Apply();
    // Reduced motion: each transition and one-shot clip ends at once, and so do the ones their
    // ends start; every end is posed, as states without a clip keep the pose they find.
    for (int round = 0; Motion::Reduced() && round < 8 && _sm->Settle(); ++round) {
        Apply();
        // A step of zero seconds starts the transitions that the reached end allows, without
        // playing any time.
        _sm->Step(0);
        Apply();
    }
}

void Animator::LateUpdate() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::OnDisable() {
    // Only states and parameters restart; the objects keep the values last written until the next
    // Apply.
    if (!keepAnimatorStateOnDisable && _sm) _sm->Reset();
}

}  // namespace Engine
