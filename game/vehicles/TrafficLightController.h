#pragma once
// One intersection: the heads along its own axis show its colour, those across show the
// complementary phase; it cycles by itself or is set by a timeline.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/vehicles/TrafficLight.h"

namespace Kalvo::Controller {

class TrafficLightController final : public Engine::Component {
public:
    std::vector<Engine::Ref<TrafficLight>> _axis0Lights;
    std::vector<Engine::Ref<TrafficLight>> _axis1Lights;
    float _colorDuration = 10;
    float _yellowDuration = 2;
    bool _isAutomatic = false;

    bool Red() const { return _red; }
    bool Yellow() const { return _yellow; }
    bool Green() const { return _green; }
    void Red(bool on);
    void Yellow(bool on);
    void Green(bool on);
    TrafficLightColor ActiveColor() const { return _activeColor; }
    float Duration() const { return _duration; }

    void SetColor(TrafficLightColor col);
    void NextColor();
    // Authoring: heads facing along the intersection go to axis 0, the others to axis 1.
    void FindLights();

    void Start() override;
    void Update() override;
    void Fields(Engine::Visitor& v) override;

    static TrafficLightColor Next(TrafficLightColor col);
    static TrafficLightColor Crossing(TrafficLightColor col);

private:
    void Requested();

    bool _red = true, _yellow = false, _green = false;
    TrafficLightColor _activeColor = TrafficLightColor::Green;
    float _timer = 0;
    float _duration = 0;
};

}  // namespace Kalvo::Controller
