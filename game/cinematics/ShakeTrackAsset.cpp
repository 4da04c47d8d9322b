/*
 * Copies each clip's shake settings at construction, switches the bound shaker on and off as clips
 * start and stop, and applies the active clips every frame. `_configs`, `_active` and the incoming
 * weights share the clip index. Without a bound shaker only the flags change.
 */
#include "game/cinematics/ShakeTrackAsset.h"

#include <algorithm>

#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

ShakeTrackMixer::ShakeTrackMixer(Engine::TrackContext& ctx)
    : _track(ctx.track), _shake(ctx.binding ? ctx.binding->GetComponent<Controller::Shake>() : nullptr) {
    for (const auto& clip : _track.clips) _configs.push_back(SettingsOf<ShakeClipAsset>(clip).config);
    _active.assign(_configs.size(), 0);
}

void ShakeTrackMixer::OnClipStart(int clip) {
    _active[static_cast<std::size_t>(clip)] = 1;
    if (_shake) _shake->SetEnabled(true);
}

void ShakeTrackMixer::OnClipStop(int clip) {
    _active[static_cast<std::size_t>(clip)] = 0;
    // Another clip may still be playing over this one's end.
    if (_shake) _shake->SetEnabled(std::find(_active.begin(), _active.end(), 1) != _active.end());
}

void ShakeTrackMixer::ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) {
    if (!_shake) return;
    for (std::size_t i = 0; i < _configs.size(); ++i) {
        if (!_active[i]) continue;
        // The live blend weight replaces the one from the clip's settings, in the mixer's own copy
        // and not in the asset.
        _configs[i].weight = weights[i];
        // ApplyShake sets the position outright, so while clips overlap, the last active one in
        // the list decides it.
        _shake->ApplyShake(static_cast<float>(_track.clips[i].LocalTime(info.time)), _configs[i]);
    }
}

Engine::TrackType ShakeTrackAsset::Type() { return EffectTrackType<ShakeClipAsset, ShakeTrackMixer>(); }

}  // namespace Kalvo::Playables
