/*
 * Answers raycasts with a Bullet collision world that mirrors the scene's colliders. Each raycast
 * first syncs the colliders it is given: new or changed ones get a fresh body, and all that have a
 * body get their current pose, scale and layer. Then the bounds are refreshed and the ray is
 * tested, with a callback that filters by layer. Bodies are keyed by collider address and Bullet
 * holds raw pointers into them, so a collider must be forgotten before it is destroyed.
 */
#include "engine/platform/BulletPhysics.h"

#include <btBulletCollisionCommon.h>

#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Our(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Owns a shape with whatever it points into (a mesh's triangles).
struct Body {
    std::uint32_t version = 0;
    // Members are destroyed in reverse order: the object goes before its shape, and the shape
    // before the child or triangles it points to. Keep this order.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> child;  // a box inside its compound (which owns no children)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Vector3 scale = Vector3::one();
};

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Body& body) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // A compound places the box off its object's origin at `center`.
            body.child = std::make_unique<btBoxShape>(Bt(s.size * 0.5f));
            auto compound = std::make_unique<btCompoundShape>();
            btTransform local;
            local.setIdentity();
            local.setOrigin(Bt(s.center));
            compound->addChildShape(local, body.child.get());
            return compound;
        }
        case ColliderShape::Kind::Plane: {
            const Vector3 n = s.normal.normalized();
            // The plane is stored as a unit normal and its distance from the origin along it:
            // facing up through (0, 2, 0), the distance is 2.
            return std::make_unique<btStaticPlaneShape>(Bt(n), Vector3::Dot(n, s.center));
        }
        case ColliderShape::Kind::Mesh: {
            // Too few indices for one triangle; Sync then leaves the collider without a body.
            if (s.indices.size() < 3) return nullptr;
            body.triangles = std::make_unique<btTriangleMesh>();
            // Leftover indices that do not fill a triangle are dropped: 7 indices give two
            // triangles.
            for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
                auto at = [&](std::size_t k) {
                    // Positions are a flat list of floats, so vertex 5 starts at element 15.
                    const std::size_t v = static_cast<std::size_t>(s.indices[i + k]) * 3;
                    return btVector3(s.positions[v], s.positions[v + 1], s.positions[v + 2]);
                };
                // The last argument merges equal vertices, which takes longer to build but stores
                // fewer of them.
                body.triangles->addTriangle(at(0), at(1), at(2), true);
            }
            // The shape reads the triangles through this pointer and does not copy them, so the
            // body must keep them alive.
            return std::make_unique<btBvhTriangleMeshShape>(body.triangles.get(), true);
        }
    }
    return nullptr;
}

class BulletPhysics final : public PhysicsBackend {
public:
    BulletPhysics() : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_config) {}
    ~BulletPhysics() override {
        // The bodies are destroyed before the world, which would otherwise still hold pointers to
        // the freed objects.
        for (auto& [c, b] : _bodies) _world.removeCollisionObject(b.object.get());
    }

    std::string_view name() const override { return "bullet"; }

    bool Raycast(std::span<Collider* const> colliders, Vector3 origin, Vector3 direction, float maxDistance,
                 int layerMask, RaycastHit& hit) override {
        for (Collider* c : colliders) Sync(*c);
        // Has to follow the syncing: the ray test picks its candidates by bounding box, and old
        // boxes would miss objects that moved.
        _world.updateAabbs();
        const btVector3 from = Bt(origin), to = Bt(origin + direction * maxDistance);
        LayerCallback cb(from, to, layerMask);
        _world.rayTest(from, to, cb);
        // On a miss `hit` keeps whatever the caller had in it.
        if (!cb.hasHit()) return false;
        hit.point = Our(cb.m_hitPointWorld);
        hit.normal = Our(cb.m_hitNormalWorld).normalized();
        hit.distance = Vector3::Distance(origin, hit.point);
        // Sync stored the collider in the user pointer, which leads from Bullet's object back to
        // the scene.
        hit.collider = static_cast<Collider*>(cb.m_collisionObject->getUserPointer());
        return true;
    }

    void Forget(const Collider& collider) override {
        auto it = _bodies.find(&collider);
        if (it == _bodies.end()) return;
        _world.removeCollisionObject(it->second.object.get());
        _bodies.erase(it);
    }

private:
    // The nearest hit on an object whose layer (kept in its user index) is in the mask.
    struct LayerCallback final : btCollisionWorld::ClosestRayResultCallback {
        LayerCallback(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to), _mask(mask) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Replaces Bullet's own group filter. Layer 3 gives 1 << 3 = 8, so it passes a mask of
            // 8 or 12 but not 4.
            return ((1 << o->getUserIndex()) & _mask) != 0;
        }
        int _mask;
    };

    void Sync(Collider& c) {
        auto it = _bodies.find(&c);
        // A changed version means the shape's fields changed, so the body is rebuilt; a moved
        // object keeps its body and only gets a new pose.
        if (it == _bodies.end() || it->second.version != c.version()) {
            if (it != _bodies.end()) Forget(c);
            Body body;
            body.version = c.version();
            body.shape = MakeShape(c.Shape(), body);
            // Nothing is stored for a collider without a shape, so the next raycast asks for its
            // shape again.
            if (!body.shape) return;
            body.object = std::make_unique<btCollisionObject>();
            body.object->setCollisionShape(body.shape.get());
            body.object->setUserPointer(&c);
            _world.addCollisionObject(body.object.get());
            // Moving the body into the map moves only the owning pointers; the object and shape
            // stay at the addresses already given to Bullet. This also replaces the iterator that
            // Forget made invalid.
            it = _bodies.emplace(&c, std::move(body)).first;
            it->second.scale = Vector3(-1, -1, -1);  // forces the first scaling below
        }
        Body& b = it->second;
        const Transform& t = c.transform();
        const Vector3 scale = t.lossyScale();
        // Rescaling a mesh shape can rebuild its search tree, so it is done only when the scale
        // differs by more than the vector tolerance.
        if (!(scale == b.scale)) {
            b.shape->setLocalScaling(Bt(scale));
            b.scale = scale;
        }
        const Quaternion q = t.rotation();
        // Bullet's transform gets only rotation and position here; the scale went into the shape
        // above.
        b.object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t.position())));
        const int layer = c.gameObject().layer();
        // Keeps the shift in the layer filter within a positive int; a layer outside 0..30 is
        // treated as layer 0.
        b.object->setUserIndex(layer >= 0 && layer < 31 ? layer : 0);
    }

    // The world uses the three members before it, so they must be declared first: they are then
    // built earlier and destroyed later.
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::unordered_map<const Collider*, Body> _bodies;
};

}  // namespace

std::unique_ptr<PhysicsBackend> MakeBulletPhysics() { return std::make_unique<BulletPhysics>(); }

}  // namespace Engine
