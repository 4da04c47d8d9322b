/*
 * Takes a snapshot of the scene for one frame, seen from the main camera. Lights and mesh
 * renderers come from the lists of enabled components, and their values are copied, so the
 * snapshot does not point back at them; only the model files are shared.
 */
#include "engine/render/SceneView.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {

std::shared_ptr<const SceneView> SceneView::Collect(float width, float height) {
    const Camera* camera = Camera::main();
    // The height check also guards the aspect ratio's division below.
    if (!camera || width <= 0 || height <= 0) return nullptr;
    auto out = std::make_shared<SceneView>();
    out->view = camera->worldToCameraMatrix();
    out->projection = camera->projectionMatrix(width / height);
    out->eye = camera->transform().position();
    out->background = camera->backgroundColor;
    for (const Light* l : Light::All()) {
        LightData d;
        d.directional = l->type == Light::Type::Directional;
        d.direction = l->transform().forward();
        d.position = l->transform().position();
        d.color = l->color * l->intensity;
        d.range = l->range;
        out->lights.push_back(d);
    }
    for (const MeshRenderer* r : MeshRenderer::All()) {
        const ModelNode* node = r->modelNode();
        // A renderer that has no node, such as one without a mesh path, is skipped.
        if (!node) continue;
        const Transform& t = r->transform();
        // Measured to the object's position, not its bounds, so all its meshes vanish together.
        if (!camera->WithinLayerCullDistance(t.position(), r->gameObject().layer())) continue;
        // The node's own transform in its file plays no part here.
        const Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
        for (std::size_t i = 0; i < node->meshes.size(); ++i) {
            Item item;
            item.model = r->model();
            item.mesh = node->meshes[i];
            item.world = world;
            // The material list can be shorter than the mesh list; such meshes are white,
            // two-sided and without emission.
            item.color = i < r->materials.size() ? r->materials[i].color : Color::white();
            if (i < r->materials.size()) item.emission = r->materials[i].emission;
            item.doubleSided = i >= r->materials.size() || r->materials[i].doubleSided;
            out->items.push_back(std::move(item));
        }
    }
    out->fx = FxFrame::Collect(*camera, width / height);
    return out;
}

}  // namespace Engine
