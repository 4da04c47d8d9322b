/*
 * Builds one record per clip at construction, then moves a pooled car along the clip's path frame
 * by frame. A clip's start only raises its active flag; ProcessFrame takes the car the first time
 * it meets an active clip with a path and a template. The stop lowers the flag and hands the car
 * back. One index means the same clip in `_clips`, in the weights and in the track's clips.
 */
#include "game/cinematics/PathTrackAsset.h"

#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/cinematics/EffectTrack.h"
#include "game/core/CLog.h"
#include "game/vehicles/PathMover.h"

namespace Kalvo::Playables {

PathTrackMixer::PathTrackMixer(Engine::TrackContext& ctx) : _track(ctx.track) {
    for (const auto& clip : ctx.track.clips) {
        const PathClipAsset& s = SettingsOf<PathClipAsset>(clip);
        CLog::Trace("Create " + s.carTemplate);
        PathClipBehaviour b;
        b.carTemplate = s.carTemplate;
        if (!s.pathReference.empty())
            if (Engine::Transform* t = ctx.director.transform().Find(s.pathReference))
                b.path = t->gameObject().GetComponent<Engine::PathCreator>();
        _clips.push_back(std::move(b));
    }
}

Engine::ObjectPool* PathTrackMixer::Pool() {
    // A failed lookup is not remembered, so a pool that turns up later is found by a later call.
    if (!_pool)
        if (Engine::GameObject* go = Engine::Scenes().FindWithTag(PathTrackAsset::PoolTag))
            _pool = go->GetComponent<Engine::ObjectPool>();
    return _pool.get();
}

void PathTrackMixer::ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        PathClipBehaviour& b = _clips[i];
        if (!b.active || !b.path || b.carTemplate.empty()) continue;
        if (!b.car) {
            Engine::ObjectPool* pool = Pool();
            // Without a pool the remaining clips are skipped for this frame, and the next frame
            // looks again.
            if (!pool) return;
            b.car = &pool->Pop(b.carTemplate);
        }
        // A pooled car that drove another path before drives this clip's now.
        auto* mover = b.car->GetComponent<Controller::PathMover>();
        if (!mover) mover = &b.car->AddComponent<Controller::PathMover>();
        mover->Init(b.path.get());
        const Engine::TimelineClip& clip = _track.clips[i];
        // A local time of 2 in a clip of duration 8 gives 0.25 of the path. A clip of zero length
        // stays at the start instead of dividing by zero.
        const double t = clip.duration > 0 ? clip.LocalTime(info.time) / clip.duration : 0;
        mover->MoveTo01(static_cast<float>(t));
    }
}

void PathTrackMixer::Release(PathClipBehaviour& b) {
    // Calling Pool() also fills `_pool`, which the push then uses. The car goes back under the
    // template name it was popped with.
    if (b.car && Pool()) _pool->Push(*b.car, b.carTemplate);
    b.car = nullptr;
}

void PathTrackMixer::OnClipStop(int clip) {
    PathClipBehaviour& b = _clips[static_cast<std::size_t>(clip)];
    b.active = false;
    Release(b);
}

Engine::TrackType PathTrackAsset::Type() { return EffectTrackType<PathClipAsset, PathTrackMixer>(); }

}  // namespace Kalvo::Playables
