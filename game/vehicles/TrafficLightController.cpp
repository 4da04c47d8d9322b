/*
 * Drives two groups of lights from one colour: axis 0 shows it and axis 1 shows what Crossing
 * derives from it. The timer in Update and the timeline setters both end in SetColor, which also
 * picks how long the colour lasts. Start shows green, whatever the request flags hold.
 */
#include "game/vehicles/TrafficLightController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

using C = TrafficLightColor;

// Red gives green, red with yellow gives yellow, yellow gives red with yellow, and green gives
// red.
C TrafficLightController::Crossing(C col) {
    if (Has(col, C::Red)) return Has(col, C::Yellow) ? C::Yellow : C::Green;
    return Has(col, C::Yellow) ? C::Red | C::Yellow : C::Red;
}

// A mask outside the cycle, such as none or red with green, falls back to red.
C TrafficLightController::Next(C col) {
    if (col == (C::Red | C::Yellow)) return C::Green;
    if (col == C::Red) return C::Red | C::Yellow;
    if (col == C::Green) return C::Yellow;
    return C::Red;
}

void TrafficLightController::SetColor(C col) {
    for (auto& l : _axis0Lights)
        if (l) l->SetColor(col);
    const C crossing = Crossing(col);
    for (auto& l : _axis1Lights)
        if (l) l->SetColor(crossing);
    _activeColor = col;
    // With the defaults of 10 and 2, a full automatic cycle lasts about 10 + 2 + 10 + 2 = 24
    // seconds.
    _duration = Has(col, C::Yellow) ? _yellowDuration : _colorDuration;
}

void TrafficLightController::NextColor() { SetColor(Next(_activeColor)); }

void TrafficLightController::Requested() {
    // Red and yellow make 1 + 2 = 3; a mask equal to the active one is not reapplied.
    const auto col = static_cast<C>((_red ? 1 : 0) + (_yellow ? 2 : 0) + (_green ? 4 : 0));
    if (col != _activeColor) SetColor(col);
}

void TrafficLightController::Red(bool on) {
    _red = on;
    Requested();
}

void TrafficLightController::Yellow(bool on) {
    _yellow = on;
    Requested();
}

void TrafficLightController::Green(bool on) {
    _green = on;
    Requested();
}

void TrafficLightController::Start() { SetColor(C::Green); }

void TrafficLightController::Update() {
    if (!_isAutomatic) return;
    _timer += Engine::Time::deltaTime();
    if (_timer > _duration) {
        _timer = 0;
        NextColor();
    }
}

void TrafficLightController::FindLights() {
    _axis0Lights.clear();
    _axis1Lights.clear();
    const Engine::Vector3 forward = transform().forward();
    for (TrafficLight* l : gameObject().GetComponentsInChildren<TrafficLight>(true)) {
        // The absolute value puts lights facing either way along the axis together; 0.5 is the
        // cosine of 60 degrees.
        const float d = Engine::Vector3::Dot(l->transform().forward(), forward);
        (std::fabs(d) >= 0.5f ? _axis0Lights : _axis1Lights).push_back(l);
    }
    Engine::Log::Write(Engine::LogLevel::Info,
                       "Found lights " + std::to_string(_axis0Lights.size()) + ", " + std::to_string(_axis1Lights.size()) +
                           ", total: " + std::to_string(_axis0Lights.size() + _axis1Lights.size()),
                       &gameObject());
}

void TrafficLightController::Fields(Engine::Visitor& v) {
    v("_axis0Lights", _axis0Lights)("_axis1Lights", _axis1Lights)("_colorDuration", _colorDuration);
    v("_yellowDuration", _yellowDuration)("_isAutomatic", _isAutomatic)("_red", _red)("_yellow", _yellow)("_green", _green);
}

}  // namespace Kalvo::Controller
