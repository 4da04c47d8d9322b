#pragma once
// The scene's time for every clock below it: it starts at the local time of day, runs at an
// adjustable rate and moves the clocks once per scene second.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/TimeData.h"

namespace Kalvo::Controller {

class Clock;

class ClocksController final : public Engine::Component {
public:
    // The clocks follow from `t` at `coef` times real time, from the next whole scene second.
    void Setup(Utils::TimeData t, float coef);
    // Set every clock now, leaving the scene time as it is.
    void SetTime(Utils::TimeData t);
    void SetTime(float seconds);
    void SetNormalizedTime(float t);

    double Time() const { return _time; }
    float Coef() const { return _coef; }

    void Awake() override;
    void Update() override;
    void Fields(Engine::Visitor& v) override;

private:
    std::vector<Engine::Ref<Clock>> _clocks;
    // Seconds since midnight; a float would lose a few percent of each frame's 1/60 s near the
    // end of the day.
    double _time = 0;
    float _coef = 1;
    int _seconds = -1;
};

}  // namespace Kalvo::Controller
