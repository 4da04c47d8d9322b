#pragma once
// Raycasts against the scene's colliders, answered by the installed physics back end (Bullet in
// the platform library). Queries only: nothing is simulated.
#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual std::string_view name() const = 0;
    // The nearest hit along the ray among `colliders` whose layer is in `layerMask`; the back end
    // brings its copies up to date with the colliders' shapes and world poses first.
    virtual bool Raycast(std::span<Collider* const> colliders, Vector3 origin, Vector3 direction, float maxDistance,
                         int layerMask, RaycastHit& hit) = 0;
    // The collider is going away (disabled or destroyed): drop its copy.
    virtual void Forget(const Collider& collider) = 0;
};

namespace Physics {

inline constexpr int AllLayers = ~0;
// Far enough for any scene: an "unlimited" ray stops here.
inline constexpr float MaxRayDistance = 100000.f;

// The nearest collider hit from `origin` along `direction`; an InvalidOperationError when no back
// end is installed.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = MaxRayDistance,
             int layerMask = AllLayers);
void InstallBackend(std::unique_ptr<PhysicsBackend> backend);
PhysicsBackend* Backend();

}  // namespace Physics

}  // namespace Engine
