/*
 * Sets the lamps once per clip entry. A start marks the clip active, the first frame that finds
 * the street writes the lamps and marks the clip done, and a stop clears both marks so that the
 * next entry works again. While the street is absent the clip stays pending and is tried again
 * every frame.
 */
#include "game/cinematics/TrafficLightsTrackAsset.h"

#include "game/cinematics/EffectTrack.h"
#include "game/core/CLog.h"
#include "game/vehicles/IntersectionsController.h"
#include "game/vehicles/TrafficLightController.h"

namespace Kalvo::Playables {

TrafficLightsTrackMixer::TrafficLightsTrackMixer(Engine::TrackContext& ctx) : _track(ctx.track), _car(ctx.binding) {
    _isDone.assign(ctx.track.clips.size(), 0);
    _active = _isDone;
}

void TrafficLightsTrackMixer::ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) {
    if (!_car) return;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (_isDone[i] || !_active[i]) continue;
        auto* locator = Managers::Manager::ObjectLocator();
        // Until the street has loaded there is nothing to set; once it has, it must have intersections.
        if (!locator || !Engine::Scenes().FindWithTag(Const::Tags::SceneEnvironmentRoot)) return;
        auto* intersections = locator->LocateEnv<Controller::IntersectionsController>();
        const TrafficLightsClipAsset& s = SettingsOf<TrafficLightsClipAsset>(_track.clips[i]);
        // The intersection is chosen from where the car is at this moment and is not chosen again
        // as the car drives on.
        if (Controller::TrafficLightController* x = intersections->GetClosestIntersection(_car->transform())) {
            x->Red(s.Red());
            x->Yellow(s.Yellow());
            x->Green(s.Green());
        } else {
            CLog::Error("[TrafficLights] no matched intersection found");
        }
        // Marked done even without a match, so the error is logged once per entry and not every
        // frame.
        _isDone[i] = 1;
    }
}

Engine::TrackType TrafficLightsTrackAsset::Type() {
    return EffectTrackType<TrafficLightsClipAsset, TrafficLightsTrackMixer>();
}

}  // namespace Kalvo::Playables
