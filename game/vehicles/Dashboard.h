/*
 * Callers write readings one at a time through IDashboard or all together with SetData, and both
 * end in the _value of an IndicatorData slot. LateUpdate hands that number to the slot's Indicator
 * unscaled, so the range a reading needs depends on the indicator attached. For example, a speed
 * of 0.5 puts an IndicatorArrow halfway, while an IndicatorSpeedArrow divides by its _maxSpeed
 * first and needs 125 of 250.
 */
#pragma once
// A car's dashboard: eight readings, each forwarded every frame to the indicator shown for it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/Indicator.h"

namespace Kalvo::Controller {

class IDashboard {
public:
    virtual ~IDashboard() = default;
    virtual void SetSpeed(float v) = 0;
    virtual void SetRPM(float v) = 0;
    virtual void SetFuel(float v) = 0;
    virtual void SetWater(float v) = 0;
    virtual void SetGear(float v) = 0;
    virtual void SetBattery(float v) = 0;
    virtual void SetClock(float v) = 0;
    virtual void SetOdometer(float v) = 0;
};

class Dashboard final : public Engine::Component, public IDashboard {
public:
    // One full set of readings. A field left at its default sends 0, since SetData writes all
    // eight.
    struct DashboardData {
        float battery = 0, fuel = 0, gear = 0, rpm = 0, water = 0, clock = 0, distance = 0, speed = 0;
        void Fields(Engine::Visitor& v) {
            v("battery", battery)("fuel", fuel)("gear", gear)("rpm", rpm)("water", water)("clock", clock);
            v("distance", distance)("speed", speed);
        }
    };
    struct IndicatorData {
        Engine::Ref<Indicator> _indicator;
        float _value = 0;
        // _value isn't visited, as it comes from the setters or Start.
        void Fields(Engine::Visitor& v) { v("_indicator", _indicator); }
    };

    IndicatorData _speed, _rpm, _fuel, _water, _gear, _battery, _clock, _odometer;

    void SetData(const DashboardData& data);
    void SetSpeed(float v) override { _speed._value = v; }
    void SetRPM(float v) override { _rpm._value = v; }
    void SetFuel(float v) override { _fuel._value = v; }
    void SetWater(float v) override { _water._value = v; }
    void SetGear(float v) override { _gear._value = v; }
    void SetBattery(float v) override { _battery._value = v; }
    void SetClock(float v) override { _clock._value = v; }
    void SetOdometer(float v) override { _odometer._value = v; }

    void Start() override;
    void LateUpdate() override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
