#pragma once
// The intersections of a street scene, and which one lies closest ahead of a car.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class TrafficLightController;

class IntersectionsController final : public Engine::Component {
public:
    const std::vector<Engine::Ref<TrafficLightController>>& Intersections() const { return _intersections; }
    // The nearest intersection in front of `car` (the first of equals), or nullptr.
    TrafficLightController* GetClosestIntersection(const Engine::Transform& car) const;

    void Awake() override;

private:
    std::vector<Engine::Ref<TrafficLightController>> _intersections;
};

}  // namespace Kalvo::Controller
