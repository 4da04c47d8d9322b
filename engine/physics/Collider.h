#pragma once
// A static shape that raycasts hit: a box, an infinite plane or a triangle mesh (terrain, kerbs)
// at its object's transform. The physics back end keeps its own copy in sync with the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

struct ModelFile;

// What the back end builds a shape from, in the collider's object space.
struct ColliderShape {
    enum class Kind { Box, Plane, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;                   // box
    Vector3 size = Vector3::one();    // box
    Vector3 normal = Vector3::up();   // plane through `center`
    std::vector<float> positions;     // mesh: x, y, z per vertex
    std::vector<std::uint32_t> indices;
};

class Collider : public Component {
public:
    static const std::vector<Collider*>& All() { return Enabled(); }

    virtual ColliderShape Shape() const = 0;
    // Bumped whenever the shape's fields change, so the back end rebuilds its copy.
    std::uint32_t version() const { return _version; }
    void ShapeChanged() { ++_version; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Collider*>& Enabled();
    std::uint32_t _version = 0;
};

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();
    ColliderShape Shape() const override;
    void Fields(Visitor& v) override;
};

// An endless plane through `center` facing `normal` (object space): open ground.
class PlaneCollider final : public Collider {
public:
    Vector3 center;
    Vector3 normal = Vector3::up();
    ColliderShape Shape() const override;
    void Fields(Visitor& v) override;
};

// The triangles of one glTF node, as MeshRenderer names it; with no `mesh` those of the object's
// own mesh renderer.
class MeshCollider final : public Collider {
public:
    std::string mesh;
    std::string node;
    ColliderShape Shape() const override;
    void Fields(Visitor& v) override;
};

void RegisterPhysicsTypes();

}  // namespace Engine
