/*
 * Each SetValue call turns one reading into a visible change and keeps no history, so the latest
 * reading alone decides the display. The needles, fills and IndicatorNumber clamp a fraction to
 * 0..1, and the two indicators that choose from a list go through Pick. The moving arrow, clocks
 * and odometer use the value as it comes. Text labels and clock hands that aren't set are skipped.
 */
#include "game/vehicles/Indicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/MeshRenderer.h"

#include "game/core/TransformExtenssions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "engine/ui/Text.h"

namespace Kalvo::Controller {

using Engine::Mathf::Clamp01;

namespace {

using Extenssions::SetLocalZ;

// Index of a 0..1 reading among n choices, the top end included in the last.
std::size_t Pick(float value, std::size_t n) {
    // The range splits into n equal bands: with n = 5, 0.45 gives 2.25 and index 2, while 1.0
    // gives 5, brought back to 4. n must not be 0, where n - 1 would wrap; both callers return
    // early on an empty list.
    const float i = std::floor(value * static_cast<float>(n));
    return static_cast<std::size_t>(std::clamp(i, 0.f, static_cast<float>(n - 1)));
}

}  // namespace

void IndicatorArrow::SetValue(float value) {
    // _limits.x is the angle at 0 and may be the larger one: (120, -120) puts 0.75 at -60.
    SetLocalZ(transform(), _limits.x + Clamp01(value) * (_limits.y - _limits.x));
}

void IndicatorArrow::Fields(Engine::Visitor& v) { v("_limits", _limits); }

void IndicatorSpeedArrow::Fields(Engine::Visitor& v) {
    IndicatorArrow::Fields(v);
    v("_maxSpeed", _maxSpeed);
}

void IndicatorFill::Awake() { _renderer = gameObject().GetComponent<Engine::MeshRenderer>(); }

void IndicatorFill::SetValue(float value) {
    if (_renderer && !_renderer->materials.empty()) _renderer->materials.front().SetFloat("_Progress", Clamp01(value));
}

void IndicatorFillScale::SetValue(float value) { transform().SetLocalScale({Clamp01(value), 1, 1}); }

void IndicatorMovingArrow::SetValue(float value) { transform().SetLocalPosition(_minPos + (_maxPos - _minPos) * value); }

void IndicatorMovingArrow::Fields(Engine::Visitor& v) { v("_minPos", _minPos)("_maxPos", _maxPos); }

void IndicatorNumber::SetValue(float value) {
    // Rounding down means _max appears only at a full reading: with 99, 0.995 gives 98.505 and
    // shows 98.
    if (_label) _label->SetText(std::to_string(static_cast<int>(std::floor(Clamp01(value) * static_cast<float>(_max)))));
}

void IndicatorNumber::Fields(Engine::Visitor& v) { v("_max", _max)("_label", _label); }

void IndicatorSpeedNumber::SetValue(float value) {
    // Capped in whole units: dividing by `_max` and multiplying back could drop 50 to 49.
    if (_label) _label->SetText(std::to_string(static_cast<int>(std::floor(std::clamp(value, 0.f, static_cast<float>(_max))))));
}

void IndicatorChar::SetValue(float value) {
    if (_status.empty() || !_gearLabel) return;
    _gearLabel->SetText(std::string(1, _status[Pick(value, _status.size())]));
}

void IndicatorChar::Fields(Engine::Visitor& v) { v("_status", _status)("_gearLabel", _gearLabel)("_statusLabel", _statusLabel); }

void IndicatorSwitch::SetValue(float value) {
    if (_positions.empty()) return;
    // With all of them off first, one object may stand for several positions and still end up on
    // when picked.
    for (auto& o : _positions)
        if (o) o->SetActive(false);
    if (auto& o = _positions[Pick(value, _positions.size())]) o->SetActive(true);
}

void IndicatorSwitch::Fields(Engine::Visitor& v) { v("_positions", _positions); }

void IndicatorClockArrows::SetValue(float value) {
    if (_hours) SetLocalZ(*_hours, value * 360 + _zero);
    // 4320 is 12 × 360, a full turn for each hour. At 0.25, three o'clock, the hour hand is at 90
    // and this one at 1080, three whole turns, both before _zero.
    if (_minutes) SetLocalZ(*_minutes, value * 4320 + _zero);
}

void IndicatorClockArrows::Fields(Engine::Visitor& v) { v("_hours", _hours)("_minutes", _minutes)("_zero", _zero); }

std::string IndicatorClockText::Format(float v) {
    // Takes off whole hours, then minutes, then seconds: 0.27 gives 03:14:24. The hour constant
    // lies just under 1/12, so 0.25 divides to slightly over 3 and not to 2.99.
    const float hours = std::floor(v / _1hour);
    v -= hours * _1hour;
    const float minutes = std::floor(v / _1minute);
    v -= minutes * _1minute;
    const float seconds = std::floor(v / _1second);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                  static_cast<int>(seconds));
    return text;
}

void IndicatorClockText::SetValue(float value) {
    if (_clock) _clock->SetText(Format(value));
}

void IndicatorClockText::Fields(Engine::Visitor& v) { v("_clock", _clock); }

void IndicatorOdometer::Awake() {
    // For 9999999 the logarithm floors to 6, giving 7 digits. The zeros go after whatever format
    // already holds, and Text uses the total length as its width.
    const int digits = static_cast<int>(std::floor(std::log10(_max))) + 1;
    format.append(static_cast<std::size_t>(std::max(digits, 0)), '0');
}

std::string IndicatorOdometer::Text(float value) const {
    // With the default _max and seven zeros in format, 0.0034522 becomes 34522 and is shown as
    // 0034522.
    const double n = std::nearbyint(_max * static_cast<double>(value));
    char text[64];
    std::snprintf(text, sizeof text, "%0*.0f", static_cast<int>(format.size()), n);
    return text;
}

void IndicatorOdometer::SetValue(float value) {
    if (_odometer) _odometer->SetText(Text(value));
}

void IndicatorOdometer::Fields(Engine::Visitor& v) { v("_max", _max)("_odometer", _odometer)("format", format); }

}  // namespace Kalvo::Controller
