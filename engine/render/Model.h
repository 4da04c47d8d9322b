#pragma once
// A glTF 2.0 file read through assimp: its meshes (triangles with normals), its materials and its
// node tree, converted to the engine's left-handed axes (x mirrored, as glTF's right-handed +Z
// forward asset maps to our +Z forward). Loaded once per path and shared.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace Engine {

struct MeshData {
    std::string name;
    std::vector<float> positions;  // x, y, z per vertex, node space
    std::vector<float> normals;    // x, y, z per vertex
    std::vector<std::uint32_t> indices;  // three per triangle
    int material = 0;              // index into ModelFile::materials
    Vector3 boundsMin, boundsMax;
};

struct ModelNode {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    std::vector<int> meshes;    // indices into ModelFile::meshes
    std::vector<int> children;  // indices into ModelFile::nodes
};

struct ModelFile {
    std::string path;
    std::vector<MeshData> meshes;
    std::vector<Material> materials;
    std::vector<ModelNode> nodes;  // nodes[0] is the root

    // The first node named `name` (depth first), or nullptr.
    const ModelNode* FindNode(std::string_view name) const;

    // The file at `path` (relative paths are looked up in the content folder). An IOError naming
    // the file and assimp's reason when it cannot be read.
    static std::shared_ptr<const ModelFile> Load(std::string_view path);
    static void UnloadAll();
};

}  // namespace Engine
