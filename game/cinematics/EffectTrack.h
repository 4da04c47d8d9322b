#pragma once
// The shape shared by the effect tracks: a clip asset type whose fields are the clip's settings,
// and a mixer made with the track's context. Also the scene lookups the tracks share.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"
#include "game/core/Manager.h"
#include "game/flow/ObjectLocator.h"

namespace Kalvo::Playables {

template <class Clip, class Mixer>
Engine::TrackType EffectTrackType() {
    return {[] { return std::make_shared<Clip>(); },
            [](Engine::TrackContext& ctx) -> std::unique_ptr<Engine::TrackMixer> { return std::make_unique<Mixer>(ctx); }};
}

// The clip's settings, or defaults for a clip written without them.
template <class Clip>
const Clip& SettingsOf(const Engine::TimelineClip& clip) {
    static const Clip kDefaults{};
    const Clip* c = clip.As<Clip>();
    return c ? *c : kDefaults;
}

// A component of the scene environment, when the object locator runs and the environment has one.
template <class T>
T* FindInEnvironment() {
    auto* locator = Managers::Manager::ObjectLocator();
    if (!locator || !Engine::Scenes().FindWithTag(Const::Tags::SceneEnvironmentRoot)) return nullptr;
    return locator->LocateEnv<T>(false);
}

}  // namespace Kalvo::Playables
