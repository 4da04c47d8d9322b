/*
 * The setters only store readings; LateUpdate pushes them to the indicators once a frame, so of
 * several writes in one frame the last is shown.
 */
#include "game/vehicles/Dashboard.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void Dashboard::SetData(const DashboardData& d) {
    SetBattery(d.battery);
    SetFuel(d.fuel);
    SetGear(d.gear);
    SetRPM(d.rpm);
    SetWater(d.water);
    SetClock(d.clock);
    SetOdometer(d.distance);
    SetSpeed(d.speed);
}

void Dashboard::Start() {
    // Starting values for five readings; speed, rpm and clock keep what they hold. Anything set
    // for these five before Start is replaced.
    _battery._value = 0.3f;
    _fuel._value = 0.8f;
    _water._value = 0.6f;
    _gear._value = 1;
    _odometer._value = 0.0034522f;
}

void Dashboard::LateUpdate() {
    for (IndicatorData* s : {&_battery, &_fuel, &_gear, &_rpm, &_speed, &_water, &_clock, &_odometer})
        if (s->_indicator) s->_indicator->SetValue(s->_value);
}

void Dashboard::Fields(Engine::Visitor& v) {
    v("_speed", _speed)("_rpm", _rpm)("_fuel", _fuel)("_water", _water)("_gear", _gear)("_battery", _battery);
    v("_clock", _clock)("_odometer", _odometer);
}

}  // namespace Kalvo::Controller
