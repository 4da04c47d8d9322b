#include "game/cinematics/CinematicsTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PresentationTypes.h"
#include "game/cinematics/LoopController.h"
#include "game/cinematics/LoopTrackAsset.h"
#include "game/cinematics/PlayableAudioClipReplacer.h"
#include "game/cinematics/TimelinesController.h"

namespace Kalvo::Controller {

void RegisterCinematicsTypes() {
    Engine::RegisterPresentationTypes();
    Engine::ComponentRegistry::Register<LoopController>("LoopController");
    Engine::ComponentRegistry::Register<TimelinesController>("TimelinesController");
    Engine::ComponentRegistry::Register<PlayableAudioClipReplacer>("PlayableAudioClipReplacer");
    Playables::LoopTrackAsset::Register();
}

}  // namespace Kalvo::Controller
