/*
 * Runs an on/off cycle from accumulated frame time: Update adds the time and Check turns it into
 * phase changes. Awake settles what blinks, the direct children or else the mesh renderers.
 */
#include "game/vehicles/LightBlinker.h"

#include "engine/loop/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void LightBlinker::Awake() {
    _isObj = transform().childCount() > 0;
    if (_isObj) {
        for (std::size_t i = 0; i < transform().childCount(); ++i) _objects.push_back(&transform().GetChild(i)->gameObject());
    } else {
        for (Engine::MeshRenderer* r : gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) _renderers.push_back(r);
    }
}

void LightBlinker::OnEnable() {
    Switch(true);
    // The offset counts as time already spent in the on phase: with phases of 0.35 s, 0.5 starts
    // 0.15 s into the off phase.
    _time = offsetTime;
    Check();
}

void LightBlinker::Update() {
    _time += Engine::Time::deltaTime();
    Check();
}

void LightBlinker::Check() {
    // A long frame may cover several phases.
    for (int guard = 0; guard < 64; ++guard) {
        if (_isOn && _time >= onTime) {
            // Keeping the remainder, instead of resetting to 0, stops the rhythm drifting with the
            // frame length.
            _time -= onTime;
            Switch(false);
        } else if (!_isOn && _time >= offTime) {
            _time -= offTime;
            Switch(true);
        } else {
            return;
        }
    }
}

void LightBlinker::Switch(bool on) {
    _isOn = on;
    for (auto& o : _objects)
        if (o) o->SetActive(on);
    for (auto& r : _renderers)
        if (r) r->SetEnabled(on);
}

void LightBlinker::Fields(Engine::Visitor& v) { v("onTime", onTime)("offTime", offTime)("offsetTime", offsetTime); }

}  // namespace Kalvo::Controller
