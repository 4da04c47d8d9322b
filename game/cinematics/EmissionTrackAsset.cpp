/*
 * Swaps a mesh's material for a copy with the chosen emission while a clip is active, then puts
 * the original back. The constructor builds one behaviour per clip in clip order, so a clip index
 * also addresses _clips. ProcessFrame makes the swap once per activation, and OnClipStop undoes it
 * and re-arms the clip. Clip weights play no part.
 */
#include "game/cinematics/EmissionTrackAsset.h"

#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

EmissionTrackMixer::EmissionTrackMixer(Engine::TrackContext& ctx) {
    for (const auto& clip : ctx.track.clips) {
        const EmissionClipAsset& s = SettingsOf<EmissionClipAsset>(clip);
        EmissionClipBehaviour b;
        b.meshHash = s.MeshHash();
        b.enabled = s.Enabled();
        // A clip that names no mesh takes the controller's first.
        if (!b.meshHash.IsValid())
            if (auto* ec = Locate(); ec && !ec->_meshes.empty()) b.meshHash = ec->GetHashes().front();
        _clips.push_back(std::move(b));
    }
}

Controller::EmissionController* EmissionTrackMixer::Locate() {
    if (!_ec) _ec = FindInEnvironment<Controller::EmissionController>();
    return _ec.get();
}

void EmissionTrackMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float>) {
    for (EmissionClipBehaviour& b : _clips) {
        if (!b.active || b.isDone) continue;
        auto* ec = Locate();
        // Leaving isDone unset here and below makes the clip try again next frame until
        // controller, renderer and material are all found.
        if (!ec) continue;
        auto [renderer, material] = ec->GetMeshRenderer(b.meshHash);
        if (!renderer || !material) continue;
        b.renderer = renderer;
        // Kept before any slot is overwritten, because OnClipStop restores from this value.
        b.own = *material;
        Engine::Material copy = *material;
        copy.emission = b.enabled ? material->emission : Engine::Color::black();
        for (std::size_t slot = 0; slot < renderer->materials.size(); ++slot) {
            // Slots are matched by material name, so one mesh can have several slots replaced.
            if (renderer->materials[slot].name != material->name) continue;
            renderer->materials[slot] = copy;
            b.slots.push_back(static_cast<int>(slot));
        }
        b.isDone = true;
    }
}

void EmissionTrackMixer::OnClipStop(int clip) {
    EmissionClipBehaviour& b = _clips[static_cast<std::size_t>(clip)];
    if (b.renderer)
        for (int slot : b.slots)
            if (slot < static_cast<int>(b.renderer->materials.size()))
                b.renderer->materials[static_cast<std::size_t>(slot)] = b.own;
    b.slots.clear();
    b.renderer = nullptr;
    b.active = false;
    b.isDone = false;
}

Engine::TrackType EmissionTrackAsset::Type() { return EffectTrackType<EmissionClipAsset, EmissionTrackMixer>(); }

}  // namespace Kalvo::Playables
