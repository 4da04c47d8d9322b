/*
 * Keeps the list of enabled colliders that raycasts search and turns each collider's fields into a
 * plain shape description. Enabling adds an entry; disabling removes it and tells the back end to
 * drop its copy. Shapes are described on request, and a mesh shape merges the meshes of one model
 * node into a single triangle list. The collider types are registered by name for the component
 * registry.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

std::vector<Collider*>& Collider::Enabled() {
    // A function-local static is built on first use, so the list exists however early a collider
    // is enabled.
    static std::vector<Collider*> colliders;
    return colliders;
}

void Collider::OnEnable() { Enabled().push_back(this); }

void Collider::OnDisable() {
    std::erase(Enabled(), this);
    // The back end's copy points at this collider, so it must go before the collider does. Without
    // a back end there is no copy to drop.
    if (PhysicsBackend* b = Physics::Backend()) b->Forget(*this);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::Fields(Visitor& v) { v("center", center)("size", size); }

ColliderShape PlaneCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    s.center = center;
    s.normal = normal;
    return s;
}

void PlaneCollider::Fields(Visitor& v) { v("center", center)("normal", normal); }

ColliderShape MeshCollider::Shape() const {
    std::string path = mesh, name = node;
    // The renderer supplies both mesh and node, so a `node` set here counts only together with a
    // `mesh`.
    if (path.empty())
        if (const MeshRenderer* r = GetComponent<MeshRenderer>()) path = r->mesh, name = r->node;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // Without a mesh from either source the shape has no triangles, which is not an error.
    if (path.empty()) return s;
    auto model = ModelFile::Load(path);
    const ModelNode* n = name.empty() ? &model->nodes.front() : model->FindNode(name);
    if (!n) throw IOError("model '" + path + "' has no node '" + name + "'");
    for (int m : n->meshes) {
        const MeshData& data = model->meshes[static_cast<std::size_t>(m)];
        // Each mesh numbers its vertices from 0, so its indices move up by the vertices already
        // merged: after a 4-vertex mesh (12 floats), index 0 becomes 4.
        const auto base = static_cast<std::uint32_t>(s.positions.size() / 3);
        s.positions.insert(s.positions.end(), data.positions.begin(), data.positions.end());
        for (std::uint32_t i : data.indices) s.indices.push_back(base + i);
    }
    return s;
}

void MeshCollider::Fields(Visitor& v) { v("mesh", mesh)("node", node); }

void RegisterPhysicsTypes() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<PlaneCollider>("PlaneCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
}

}  // namespace Engine
