/*
 * Feeds the volume's colour lookup from the clips under the current time. ProcessFrame first needs
 * FetchDependencies to supply the volume and a private blit material, then picks up to two clips.
 * One clip's table is used directly, while two are blended into generatedLut. The lookup is
 * switched off when no clip qualifies, on graph destruction and in the destructor.
 */
#include "game/cinematics/LutControlTrack.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "game/cinematics/EffectTrack.h"
#include "game/cinematics/PostProcessProvider.h"
#include "game/flow/Tags.h"

namespace Kalvo::Playables {

LutControlMixer::~LutControlMixer() { TurnOff(); }

void LutControlMixer::OnGraphDestroy() { TurnOff(); }

void LutControlMixer::TurnOff() {
    if (colorLookup) colorLookup->profile().colorLookup.active = false;
}

// A missing tagged root or blit material throws, while a missing volume is logged and returns
// false. dependenciesFound stays false in these cases, so the next frame searches again.
bool LutControlMixer::FetchDependencies() {
    if (dependenciesFound) return true;
    if (!Engine::Scenes().FindWithTag(Const::Tags::PostProccessRoot))
        throw Engine::InvalidProgramError("can't locate any active object in scene with tag PostProccessRoot");
    if (!colorLookup) {
        colorLookup = Controller::PostProcessProvider::FindVolume();
        if (!colorLookup) CLog::Error("ColorLookup override can not be found on volume profile (ping)");
    }
    if (!materialBlit) {
        auto shared = Engine::Resources::Load<Engine::Material>(kBlitMaterialPath);
        if (!shared) throw Engine::InvalidOperationError("Resources: found no blit material");
        // Copied because each blend overwrites the colour, which would otherwise change the loaded
        // material.
        materialBlit = std::make_unique<Engine::Material>(*shared);
    }
    dependenciesFound = colorLookup && materialBlit;
    return dependenciesFound;
}

void LutControlMixer::ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) {
    if (!FetchDependencies()) return;
    int a = -1, b = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const auto& clip = _track.clips[i];
        const auto& s = SettingsOf<LutControlClip>(clip);
        if (!s._lutTexture.texture || s._lutTexture.texture->empty()) continue;
        const double norm = (info.time - clip.start) / (clip.end() - clip.start);
        // Both ends count as inside, so clips from 0 to 5 and 5 to 8 are both picked at 5.
        if (norm < 0 || norm > 1) continue;
        // a keeps the first match in track order and b the last, so with three matches the middle
        // one is ignored.
        if (a < 0) a = static_cast<int>(i);
        else b = static_cast<int>(i);
    }
    auto& lookup = colorLookup->profile().colorLookup;
    if (a < 0) {
        lookup.active = false;
        return;
    }
    const auto& clipA = SettingsOf<LutControlClip>(_track.clips[static_cast<std::size_t>(a)]);
    const float wA = weights[static_cast<std::size_t>(a)];
    lookup.active = true;
    if (b < 0) {
        lookup.texture = clipA._lutTexture.texture;
        // Weight scales a lone clip's strength: weight 0.5 and contribution 0.8 give 0.4.
        lookup.contribution = wA * clipA._contribution;
        return;
    }
    const auto& clipB = SettingsOf<LutControlClip>(_track.clips[static_cast<std::size_t>(b)]);
    const float wB = weights[static_cast<std::size_t>(b)];
    if (!generatedLut) {
        generatedLut = std::make_shared<Engine::LutTexture>();
        generatedLut->name = "Generated LUT";
    }
    // A's table first, then B's over it at B's weight.
    const std::uint64_t version = generatedLut->version;
    // Starting from A's table again each frame keeps earlier blends from piling up.
    generatedLut->rgb = clipA._lutTexture.texture->rgb;
    materialBlit->color = {1, 1, 1, wB};
    generatedLut->DrawOver(*clipB._lutTexture.texture, *materialBlit);
    // Set from the value saved above, so each blend raises the version by one whatever DrawOver
    // did to it.
    generatedLut->version = version + 1;
    lookup.texture = generatedLut;
    // Moves from A's contribution to B's by B's weight alone: 0.4 to 1.0 at 0.25 gives 0.55.
    lookup.contribution =
        clipA._contribution + (clipB._contribution - clipA._contribution) * Engine::Mathf::Clamp01(wB);
}

Engine::TrackType LutControlTrack::Type() { return EffectTrackType<LutControlClip, LutControlMixer>(); }

}  // namespace Kalvo::Playables
