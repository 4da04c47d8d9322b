/*
 * Checks and normalizes a ray, then passes it with the enabled colliders to the single installed
 * back end, which this code owns.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"

namespace Engine::Physics {

namespace {

std::unique_ptr<PhysicsBackend>& Installed() {
    static std::unique_ptr<PhysicsBackend> backend;
    return backend;
}

}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsBackend* b = Backend();
    if (!b) throw InvalidOperationError("Physics: no back end is installed (link the platform library)");
    const Vector3 dir = direction.normalized();
    // A direction of about zero length hits nothing and leaves `hit` untouched.
    if (dir == Vector3::zero()) return false;
    // With a unit direction, maxDistance is a length in world units; the cap also turns an
    // infinite distance into a finite end point.
    return b->Raycast(Collider::All(), origin, dir, std::min(maxDistance, MaxRayDistance), layerMask, hit);
}

// Installing another back end destroys the previous one, so pointers from Backend() must not be
// kept across this call.
void InstallBackend(std::unique_ptr<PhysicsBackend> backend) { Installed() = std::move(backend); }

PhysicsBackend* Backend() { return Installed().get(); }

}  // namespace Engine::Physics
