/*
 * Enters the cinematic components and timeline tracks into the engine's registries under fixed
 * names. One call covers everything: presentation types first, then components, the loop track and
 * the effect tracks. The effect tracks can also be registered alone through their own function.
 */
#include "game/cinematics/CinematicsTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PresentationTypes.h"
#include "game/cinematics/BloomTrack.h"
#include "game/cinematics/CameraComponents.h"
#include "game/cinematics/CameraFollowerTrackAsset.h"
#include "game/cinematics/ClockTrackAsset.h"
#include "game/cinematics/DOFControlTrack.h"
#include "game/cinematics/EmissionController.h"
#include "game/cinematics/EmissionTrackAsset.h"
#include "game/cinematics/FadeScreenTrack.h"
#include "game/cinematics/FogTrackAsset.h"
#include "game/cinematics/LodTrackAsset.h"
#include "game/cinematics/LoopController.h"
#include "game/cinematics/LoopTrackAsset.h"
#include "game/cinematics/LutControlTrack.h"
#include "game/cinematics/ParticleControlTrackAsset.h"
#include "game/cinematics/PathTrackAsset.h"
#include "game/cinematics/PlayableAudioClipReplacer.h"
#include "game/cinematics/Shake.h"
#include "game/cinematics/ShakeTrackAsset.h"
#include "game/cinematics/SkyboxTrackAsset.h"
#include "game/cinematics/TimelinesController.h"
#include "game/cinematics/TrafficLightsTrackAsset.h"

namespace Kalvo::Controller {

// Each track struct supplies both its name and its type, so the two stay together in the track's
// own header and source. A new effect track needs a line here as well as its struct.
void RegisterEffectTracks() {
    using namespace Playables;
    Engine::TrackTypes::Register(ShakeTrackAsset::TypeName, ShakeTrackAsset::Type());
    // `Type()` returns factories for the clip data and the mixer; neither is created at this
    // point. The mixer is made later, when its factory is called with a track context.
    Engine::TrackTypes::Register(CameraFollowerTrackAsset::TypeName, CameraFollowerTrackAsset::Type());
    Engine::TrackTypes::Register(FogTrackAsset::TypeName, FogTrackAsset::Type());
    Engine::TrackTypes::Register(SkyboxTrackAsset::TypeName, SkyboxTrackAsset::Type());
    Engine::TrackTypes::Register(EmissionTrackAsset::TypeName, EmissionTrackAsset::Type());
    Engine::TrackTypes::Register(LodTrackAsset::TypeName, LodTrackAsset::Type());
    Engine::TrackTypes::Register(ParticleControlTrackAsset::TypeName, ParticleControlTrackAsset::Type());
    Engine::TrackTypes::Register(ClockTrackAsset::TypeName, ClockTrackAsset::Type());
    Engine::TrackTypes::Register(TrafficLightsTrackAsset::TypeName, TrafficLightsTrackAsset::Type());
    Engine::TrackTypes::Register(PathTrackAsset::TypeName, PathTrackAsset::Type());
    // Bloom's type also carries a factory for track-level data, which holds its threshold.
    Engine::TrackTypes::Register(BloomTrack::TypeName, BloomTrack::Type());
    Engine::TrackTypes::Register(DOFControlTrack::TypeName, DOFControlTrack::Type());
    Engine::TrackTypes::Register(FadeScreenTrack::TypeName, FadeScreenTrack::Type());
    Engine::TrackTypes::Register(LutControlTrack::TypeName, LutControlTrack::Type());
}

void RegisterCinematicsTypes() {
    Engine::RegisterPresentationTypes();
    // The template argument picks the class and the string is the name it is registered under. The
    // two are written separately, so renaming a class leaves its registered name as it was unless
    // the string is changed too.
    Engine::ComponentRegistry::Register<LoopController>("LoopController");
    Engine::ComponentRegistry::Register<TimelinesController>("TimelinesController");
    Engine::ComponentRegistry::Register<PlayableAudioClipReplacer>("PlayableAudioClipReplacer");
    Engine::ComponentRegistry::Register<Shake>("Shake");
    Engine::ComponentRegistry::Register<ShakeBehaviour>("ShakeBehaviour");
    Engine::ComponentRegistry::Register<EmissionController>("EmissionController");
    Engine::ComponentRegistry::Register<CameraLayerVisibilityController>("CameraLayerVisibilityController");
    Engine::ComponentRegistry::Register<PostProcessProfileController>("PostProcessProfileController");
    Engine::ComponentRegistry::Register<FlareCameraCheck>("FlareCameraCheck");
    Engine::ComponentRegistry::Register<DroneViewController>("DroneViewController");
    // The loop track registers itself through its own function, so calling `RegisterEffectTracks`
    // alone leaves it out.
    Playables::LoopTrackAsset::Register();
    RegisterEffectTracks();
}

}  // namespace Kalvo::Controller
