/*
 * Two ways of showing a time of day: zero-padded digits in separate text fields, or hands turned
 * to absolute angles. Neither keeps the time itself; a call to SetTime rewrites the whole face,
 * skipping parts that aren't set.
 */
#include "game/vehicles/Clock.h"

#include <cstdio>

#include "game/core/TransformExtenssions.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"
#include "engine/ui/Text.h"

namespace Kalvo::Controller {

namespace {

std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

using Extenssions::SetLocalZ;

}  // namespace

void ClockLCD::SetTime(Utils::TimeData t) {
    if (_hour) _hour->SetText(TwoDigits(t.hour));
    if (_minute) _minute->SetText(TwoDigits(t.minute));
    if (_second) _second->SetText(TwoDigits(t.second));
}

void ClockLCD::Fields(Engine::Visitor& v) { v("_hour", _hour)("_minute", _minute)("_second", _second); }

void ClockMechanical::SetTime(Utils::TimeData t) {
    // The hand creeps between the hours: 3:30:00 gives 90 + 15 = 105 degrees. Afternoon hours
    // simply go round again, 15:00 being 450.
    if (_hour) SetLocalZ(*_hour, static_cast<float>(t.hour) * 30 + static_cast<float>(t.minute) * 0.5f + static_cast<float>(t.second) * 0.00833f);
    if (_minute) SetLocalZ(*_minute, static_cast<float>(t.minute) * 6 + static_cast<float>(t.second) * 0.1f);
    if (_second) SetLocalZ(*_second, static_cast<float>(t.second) * 6);
}

void ClockMechanical::Fields(Engine::Visitor& v) { v("_hour", _hour)("_minute", _minute)("_second", _second); }

}  // namespace Kalvo::Controller
