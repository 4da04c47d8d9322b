/*
 * Forces the bound object's LODGroup to level 0 while a clip is active and releases it with -1
 * when a clip stops. OnClipStart marks the clip active, ProcessFrame forces the level once and
 * sets _isDone, and OnClipStop clears both marks so the clip can run again.
 */
#include "game/cinematics/LodTrackAsset.h"

#include "game/cinematics/EffectTrack.h"
#include "game/vehicles/CarDummyController.h"

namespace Kalvo::Playables {

LodTrackMixer::LodTrackMixer(Engine::TrackContext& ctx) : _boundObject(ctx.binding) {
    _isDone.assign(ctx.track.clips.size(), 0);
    _active = _isDone;
}

Engine::LODGroup* LodTrackMixer::Group() {
    if (_lodGroup || !_boundObject) return _lodGroup.get();
    Engine::LODGroup* group = _boundObject->GetComponent<Engine::LODGroup>();
    // A car rig carries the car model it was given as a child.
    if (!group && _boundObject->GetComponent<Controller::CarDummyController>())
        group = _boundObject->GetComponentInChildren<Engine::LODGroup>(true);
    // A failed search stores null, so the next call searches again.
    _lodGroup = group;
    return group;
}

void LodTrackMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (_isDone[i] || !_active[i]) continue;
        Engine::LODGroup* group = Group();
        // The clip is not marked done, so a group that turns up later is still forced.
        if (!group) continue;
        group->ForceLOD(0);
        _isDone[i] = 1;
    }
}

void LodTrackMixer::OnClipStop(int clip) {
    _isDone[static_cast<std::size_t>(clip)] = 0;
    _active[static_cast<std::size_t>(clip)] = 0;
    if (Engine::LODGroup* group = Group()) group->ForceLOD(-1);
}

Engine::TrackType LodTrackAsset::Type() { return EffectTrackType<LodClipAsset, LodTrackMixer>(); }

}  // namespace Kalvo::Playables
