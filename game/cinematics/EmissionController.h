#pragma once
// In a story scene's environment: the meshes whose glow the emission track switches, each named by
// an SHash, with its renderer and the material (by name, with its emission colour) it glows with.
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SHash.h"

namespace Kalvo::Controller {

class EmissionController final : public Engine::Component {
public:
    struct HashMesh {
        Utils::SHash hash;
        Engine::Ref<Engine::MeshRenderer> meshRenderer;
        Engine::Material emissiveMaterial;
        void Fields(Engine::Visitor& v) {
            v("hash", hash)("meshRenderer", meshRenderer)("emissiveMaterial", emissiveMaterial);
        }
    };

    // The renderer and material of the first entry with `hash`; (nullptr, nullptr) when none.
    std::pair<Engine::MeshRenderer*, const Engine::Material*> GetMeshRenderer(const Utils::SHash& hash) const;
    std::vector<Utils::SHash> GetHashes() const;

    std::vector<HashMesh> _meshes;
    void Fields(Engine::Visitor& v) override { v("_meshes", _meshes); }
};

}  // namespace Kalvo::Controller
