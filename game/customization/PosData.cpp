/*
 * Converts a position to orbit coordinates and back: x = 3, z = 4 gives distance 5. The look-at
 * point is the position plus three times the forward vector.
 */
#include "game/customization/PosData.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace Kalvo::Controller {

PosData PosData::From(const Engine::Transform& t) {
    const Engine::Vector3 p = t.position();
    return {p.y, std::sqrt(p.x * p.x + p.z * p.z), std::atan2(p.z, p.x), p + t.forward() * 3.f};
}

Engine::Vector3 PosData::GetPos() const { return {std::cos(angle) * distance, y, std::sin(angle) * distance}; }

}  // namespace Kalvo::Controller
