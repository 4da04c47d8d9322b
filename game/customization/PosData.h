#pragma once
// A camera pose in orbit coordinates around the vertical axis through the world origin, where the
// garage car stands.
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Kalvo::Controller {

struct PosData {
    float y = 0;         // height
    float distance = 0;  // from the vertical axis
    float angle = 0;     // azimuth, atan2(z, x), radians
    Engine::Vector3 lookAt;

    static PosData From(const Engine::Transform& t);
    Engine::Vector3 GetPos() const;
};

}  // namespace Kalvo::Controller
