#pragma once
// The physics back end on Bullet's collision world: one static collision object per enabled
// collider, rebuilt when its shape changes and moved to its object's pose before each query.
#include <memory>

#include "engine/physics/Physics.h"

namespace Engine {

std::unique_ptr<PhysicsBackend> MakeBulletPhysics();

}  // namespace Engine
