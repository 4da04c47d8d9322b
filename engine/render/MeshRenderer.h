#pragma once
// Draws the meshes of one node of a glTF file at its object's transform, one material instance
// per mesh. `mesh` is the file's content path, `node` the node's name (empty: the file's root).
// Authored materials are kept; missing ones are copied from the file when the renderer wakes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshRenderer final : public Component {
public:
    std::string mesh;
    std::string node;
    std::vector<Material> materials;  // one per mesh of the node, in the node's order

    static const std::vector<MeshRenderer*>& All() { return Enabled(); }

    // Loads the file (once) and fills in the materials; an IOError when the file cannot be read.
    void Load();
    const std::shared_ptr<const ModelFile>& model() const { return _model; }
    const ModelNode* modelNode() const { return _node; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(Visitor& v) override;

private:
    static std::vector<MeshRenderer*>& Enabled();
    std::shared_ptr<const ModelFile> _model;
    const ModelNode* _node = nullptr;
};

}  // namespace Engine
