/*
 * Searches a short list of hashed meshes in order, for one entry or for all hashes.
 */
#include "game/cinematics/EmissionController.h"

namespace Kalvo::Controller {

std::pair<Engine::MeshRenderer*, const Engine::Material*> EmissionController::GetMeshRenderer(
    const Utils::SHash& hash) const {
    // The returned material pointer points into `_meshes`, so changing that list can invalidate
    // it.
    for (const HashMesh& m : _meshes)
        if (m.hash == hash) return {m.meshRenderer.get(), &m.emissiveMaterial};
    return {nullptr, nullptr};
}

std::vector<Utils::SHash> EmissionController::GetHashes() const {
    std::vector<Utils::SHash> out;
    for (const HashMesh& m : _meshes) out.push_back(m.hash);
    return out;
}

}  // namespace Kalvo::Controller
