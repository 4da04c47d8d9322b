/*
 * Reads model files through assimp and turns them into the engine's own meshes, materials and node
 * list. Load looks in a cache keyed by path and calls Read on a miss; Read copies everything out
 * of assimp's scene, mirroring x on the way, and AddNode flattens the node tree. Callers share one
 * read-only ModelFile per path.
 */
#include "engine/render/Model.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"

namespace Engine {

namespace {

std::map<std::string, std::shared_ptr<const ModelFile>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ModelFile>, std::less<>> cache;
    return cache;
}

// glTF is right-handed; mirroring x makes it the engine's left-handed space.
Vector3 Mirror(const aiVector3D& v) { return {-v.x, v.y, v.z}; }

// Appends the node, then its subtree depth first, and returns its index. A parent is stored before
// its children, which puts the root at 0.
int AddNode(ModelFile& file, const aiNode& node) {
    const int index = static_cast<int>(file.nodes.size());
    file.nodes.emplace_back();
    aiVector3D s, p;
    aiQuaternion q;
    node.mTransformation.Decompose(s, q, p);
    // Valid only until the recursion below, which grows the vector and may move its elements. That
    // is why the children are gathered in a local list and stored by index.
    ModelNode& n = file.nodes.back();
    n.name = node.mName.C_Str();
    n.position = Mirror(p);
    // Mirroring x negates a quaternion's y and z: a quarter turn about y, (0, 0.707, 0, 0.707),
    // becomes (0, -0.707, 0, 0.707), while a turn about x is unchanged.
    n.rotation = Quaternion(q.x, -q.y, -q.z, q.w).normalized();
    n.scale = {s.x, s.y, s.z};
    n.meshes.assign(node.mMeshes, node.mMeshes + node.mNumMeshes);
    std::vector<int> children;
    for (unsigned i = 0; i < node.mNumChildren; ++i) children.push_back(AddNode(file, *node.mChildren[i]));
    file.nodes[static_cast<std::size_t>(index)].children = std::move(children);
    return index;
}

std::shared_ptr<ModelFile> Read(const std::string& path) {
    std::filesystem::path file(path);
    // A relative path that exists from the working directory wins over the content folder.
    if (!file.is_absolute() && !std::filesystem::exists(file)) file = Resources::ContentDir() / file;
    Assimp::Importer importer;
    // The importer owns the scene and frees it on return, so the code below copies all it keeps.
    const aiScene* scene = importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                                                aiProcess_GenSmoothNormals);
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        throw IOError("model '" + path + "': " + importer.GetErrorString());
    auto out = std::make_shared<ModelFile>();
    out->path = path;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const aiMaterial& m = *scene->mMaterials[i];
        Material mat;
        mat.name = m.GetName().C_Str();
        aiColor4D c(1, 1, 1, 1);
        // Without a base colour the diffuse colour is used, and white when there is neither.
        if (m.Get(AI_MATKEY_BASE_COLOR, c) != AI_SUCCESS) m.Get(AI_MATKEY_COLOR_DIFFUSE, c);
        mat.color = {c.r, c.g, c.b, c.a};
        aiColor3D e(0, 0, 0);
        if (m.Get(AI_MATKEY_COLOR_EMISSIVE, e) == AI_SUCCESS) mat.emission = {e.r, e.g, e.b, 1};
        // glTF's default is one-sided; the reader only records two-sided materials.
        int twoSided = 0;
        mat.doubleSided = m.Get(AI_MATKEY_TWOSIDED, twoSided) == AI_SUCCESS && twoSided != 0;
        out->materials.push_back(std::move(mat));
    }
    // At least one material must exist, or the size() - 1 below would wrap around.
    if (out->materials.empty()) out->materials.push_back({"default", Color::white(), true});
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        const aiMesh& m = *scene->mMeshes[i];
        MeshData d;
        d.name = m.mName.C_Str();
        // Keeps the index in range: with two materials, an index of 5 becomes 1.
        d.material = static_cast<int>(std::min<unsigned>(m.mMaterialIndex, static_cast<unsigned>(out->materials.size() - 1)));
        for (unsigned v = 0; v < m.mNumVertices; ++v) {
            const Vector3 p = Mirror(m.mVertices[v]);
            const Vector3 n = m.mNormals ? Mirror(m.mNormals[v]) : Vector3::up();
            d.positions.insert(d.positions.end(), {p.x, p.y, p.z});
            d.normals.insert(d.normals.end(), {n.x, n.y, n.z});
            d.boundsMin = v == 0 ? p : Vector3::Min(d.boundsMin, p);
            d.boundsMax = v == 0 ? p : Vector3::Max(d.boundsMax, p);
        }
        // The mirror flips every triangle's winding; swapping two corners restores it.
        for (unsigned f = 0; f < m.mNumFaces; ++f) {
            const aiFace& face = m.mFaces[f];
            // Points and lines stay faces of one or two corners after triangulation; they are left
            // out.
            if (face.mNumIndices != 3) continue;
            d.indices.insert(d.indices.end(), {face.mIndices[0], face.mIndices[2], face.mIndices[1]});
        }
        out->meshes.push_back(std::move(d));
    }
    AddNode(*out, *scene->mRootNode);
    return out;
}

}  // namespace

const ModelNode* ModelFile::FindNode(std::string_view name) const {
    for (const ModelNode& n : nodes)
        if (n.name == name) return &n;
    return nullptr;
}

std::shared_ptr<const ModelFile> ModelFile::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Read(std::string(path));
    // Read throws on failure, so a failed path is not cached and the next Load tries again.
    cache.emplace(std::string(path), file);
    return file;
}

// Files still held elsewhere live on; a later Load of the same path reads a separate copy.
void ModelFile::UnloadAll() { Cache().clear(); }

}  // namespace Engine
