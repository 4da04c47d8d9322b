#pragma once
// Named anchor points of a car model (wheels, seats, dashboard, nitro tanks, card) and of the rig
// that mirrors them, so props attached to the rig sit right whatever car is loaded.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class EmptyPositions final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> fl, fr, rl, rr, driver, passenger, rear_passenger, dashboard, nitro_tank_a,
        nitro_tank_b, card;

    // Copies the world position (not the rotation) of each of `other`'s anchors onto this one's.
    void SetPositions(const EmptyPositions* other);
    void SetData(const std::array<Engine::Transform*, 11>& anchors);
    std::array<Engine::Ref<Engine::Transform>*, 11> Anchors();

    void Fields(Engine::Visitor& v) override;
};

}  // namespace Kalvo::Controller
