#pragma once
// One signal head of an intersection: its red, yellow and green lamps, each lit by its colour bit.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

enum class TrafficLightColor : std::uint16_t { Red = 1, Yellow = 2, Green = 4 };

constexpr TrafficLightColor operator|(TrafficLightColor a, TrafficLightColor b) {
    return static_cast<TrafficLightColor>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool Has(TrafficLightColor c, TrafficLightColor bit) {
    return (static_cast<std::uint16_t>(c) & static_cast<std::uint16_t>(bit)) != 0;
}

class TrafficLight final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> _red, _yellow, _green;
    bool _hasYellow = true;  // authored, not consulted

    TrafficLightColor ActiveColor() const { return _activeColor; }
    void SetColor(TrafficLightColor col);
    void Fields(Engine::Visitor& v) override;

private:
    TrafficLightColor _activeColor = TrafficLightColor::Red;
};

}  // namespace Kalvo::Controller
