/*
 * Points a virtual camera at the targets of the clips that are playing. The constructor resolves
 * each clip's paths once, clip start and stop toggle its active flag, and the frame step applies
 * the targets of active clips. Nothing is restored when a clip stops, so the camera keeps its last
 * targets.
 */
#include "game/cinematics/CameraFollowerTrackAsset.h"

#include "engine/timeline/PlayableDirector.h"
#include "game/cinematics/EffectTrack.h"

namespace Kalvo::Playables {

namespace {
Engine::GameObject* Resolve(Engine::PlayableDirector& director, const std::string& path) {
    if (path.empty()) return nullptr;
    Engine::Transform* t = director.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

CameraFollowerTrackMixer::CameraFollowerTrackMixer(Engine::TrackContext& ctx)
    : _camera(ctx.binding ? ctx.binding->GetComponent<Engine::VirtualCamera>() : nullptr) {
    // Entries keep the track's clip order, because the start and stop callbacks index `_clips` by
    // clip number.
    for (const auto& clip : ctx.track.clips) {
        const auto& s = SettingsOf<CameraFollowerClipAsset>(clip);
        CameraFollowerClipBehaviour b;
        b.followTransform = Resolve(ctx.director, s.followTransform);
        b.lookatTransform = Resolve(ctx.director, s.lookatTransform);
        b.IsFollowerSet = bool(b.followTransform);
        _clips.push_back(std::move(b));
    }
}

void CameraFollowerTrackMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float>) {
    if (!_camera) return;
    for (const CameraFollowerClipBehaviour& b : _clips) {
        if (!b.active) continue;
        // Sets the target only when it differs. If two active clips both name one, the later in
        // the list has the last word.
        if (b.followTransform && _camera->Follow() != b.followTransform.get()) _camera->SetFollow(b.followTransform.get());
        if (b.lookatTransform && _camera->LookAt() != b.lookatTransform.get()) _camera->SetLookAt(b.lookatTransform.get());
    }
}

Engine::TrackType CameraFollowerTrackAsset::Type() {
    return EffectTrackType<CameraFollowerClipAsset, CameraFollowerTrackMixer>();
}

}  // namespace Kalvo::Playables
