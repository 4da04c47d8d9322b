/*
 * Ties a component to one node of a shared model file and keeps the list of enabled renderers that
 * SceneView walks.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

void MeshRenderer::Load() {
    if (_model || mesh.empty()) return;
    _model = ModelFile::Load(mesh);
    // The node points into the model, which the shared pointer beside it keeps alive.
    _node = node.empty() ? &_model->nodes.front() : _model->FindNode(node);
    if (!_node) throw IOError("model '" + mesh + "' has no node '" + node + "'");
    // Fills only the missing slots: with three meshes and one authored material, slots 1 and 2 are
    // copied.
    for (std::size_t i = materials.size(); i < _node->meshes.size(); ++i)
        materials.push_back(_model->materials[static_cast<std::size_t>(
            _model->meshes[static_cast<std::size_t>(_node->meshes[i])].material)]);
}

void MeshRenderer::Awake() { Load(); }

void MeshRenderer::OnEnable() { Enabled().push_back(this); }

void MeshRenderer::OnDisable() { std::erase(Enabled(), this); }

void MeshRenderer::Fields(Visitor& v) { v("mesh", mesh)("node", node)("materials", materials); }

}  // namespace Engine
