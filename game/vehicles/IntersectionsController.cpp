/*
 * Gathers the traffic light controllers below it once, at Awake, and scans that list on each
 * query, skipping entries that no longer refer to anything.
 */
#include "game/vehicles/IntersectionsController.h"

#include "engine/scene/GameObject.h"
#include "game/vehicles/TrafficLightController.h"

namespace Kalvo::Controller {

void IntersectionsController::Awake() {
    for (TrafficLightController* c : gameObject().GetComponentsInChildren<TrafficLightController>(true))
        _intersections.push_back(c);
}

TrafficLightController* IntersectionsController::GetClosestIntersection(const Engine::Transform& car) const {
    TrafficLightController* best = nullptr;
    float bestDistance = 0;
    const Engine::Vector3 at = car.position(), forward = car.forward();
    for (const auto& i : _intersections) {
        if (!i) continue;
        const Engine::Vector3 to = i->transform().position() - at;
        // A positive product means less than 90 degrees off the car's forward direction; an
        // intersection exactly abreast, or at the car's own position, gives 0 and is passed over.
        if (Engine::Vector3::Dot(forward, to) <= 0) continue;
        const float d = to.magnitude();
        if (!best || d < bestDistance) best = i.get(), bestDistance = d;
    }
    return best;
}

}  // namespace Kalvo::Controller
