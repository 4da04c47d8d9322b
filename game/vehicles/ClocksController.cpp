/*
 * Advances a time of day by scaled frame time and passes it to the clocks gathered at Awake when
 * the whole second changes. SetTime bypasses this and leaves _time alone, so the next change of
 * second overwrites what it showed.
 */
#include "game/vehicles/ClocksController.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "game/vehicles/Clock.h"

namespace Kalvo::Controller {

void ClocksController::Awake() {
    _time = Utils::TimeData::Now().ToSeconds();
    for (Clock* c : gameObject().GetComponentsInChildren<Clock>(true)) _clocks.push_back(c);
}

void ClocksController::Update() {
    if (_clocks.empty()) return;
    _time += static_cast<double>(Engine::Time::deltaTime()) * _coef;
    if (_time > 86400) _time -= 86400;
    const int whole = static_cast<int>(std::floor(_time));
    if (whole == _seconds) return;
    _seconds = whole;
    const Utils::TimeData t = Utils::TimeData::FromSeconds(whole);
    for (auto& c : _clocks)
        if (c) c->SetTime(t);
}

void ClocksController::Setup(Utils::TimeData t, float coef) {
    // _seconds is kept, so a time within the second last shown moves no clock until the following
    // second.
    _time = t.ToSeconds();
    _coef = coef;
}

void ClocksController::SetTime(Utils::TimeData t) {
    for (auto& c : _clocks)
        if (c) c->SetTime(t);
}

void ClocksController::SetTime(float seconds) { SetTime(Utils::TimeData::FromSeconds(seconds)); }

void ClocksController::SetNormalizedTime(float t) { SetTime(t * 86400.f); }

void ClocksController::Fields(Engine::Visitor& v) { v("_coef", _coef); }

}  // namespace Kalvo::Controller
