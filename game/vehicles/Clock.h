#pragma once
// A clock face in a scene; the faces: digits (ClockLCD) or hands (ClockMechanical).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/TimeData.h"

namespace Engine {
class Text;
}

namespace Kalvo::Controller {

class Clock : public Engine::Component {
public:
    virtual void SetTime(Utils::TimeData time) = 0;
    void SetTime(float seconds) { SetTime(Utils::TimeData::FromSeconds(seconds)); }
    // t is a fraction of a day.
    void SetNormalizedTime(float t) { SetTime(t * 86400.f); }

    // Shows the local time from the start.
    void Awake() override { SetTime(Utils::TimeData::Now()); }
};

class ClockLCD final : public Clock {
public:
    Engine::Ref<Engine::Text> _hour, _minute, _second;  // the seconds are optional
    using Clock::SetTime;
    void SetTime(Utils::TimeData time) override;
    void Fields(Engine::Visitor& v) override;
};

// Hands turned about their local z, clockwise in degrees from twelve.
class ClockMechanical final : public Clock {
public:
    Engine::Ref<Engine::Transform> _hour, _minute, _second;  // each optional
    using Clock::SetTime;
    void SetTime(Utils::TimeData time) override;
    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
