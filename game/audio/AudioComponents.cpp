/*
 * Registers the engine's audio components, then the game's own, each under a plain string without
 * its namespace. The strings are separate from the class names, so renaming a class does not
 * change the name it is registered under.
 */
#include "game/audio/AudioComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioChanel.h"
#include "game/audio/AudioChanelMultisource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneAudioClipProvider.h"
#include "game/audio/SourceController.h"
#include "game/audio/SourceTimelineOutput.h"

namespace Kalvo::Audio {

void RegisterAudioComponents() {
    using Engine::ComponentRegistry;
    Engine::RegisterAudioComponents();
    ComponentRegistry::Register<AudioChanel>("AudioChanel");
    ComponentRegistry::Register<AudioChanelMultisource>("AudioChanelMultisource");
    // This type lives in the Managers namespace, but its registered name leaves that out.
    ComponentRegistry::Register<Managers::AudioManager>("AudioManager");
    ComponentRegistry::Register<SceneAudioClipProvider>("SceneAudioClipProvider");
    ComponentRegistry::Register<SourceController>("SourceController");
    ComponentRegistry::Register<SourceTimelineOutput>("SourceTimelineOutput");
}

}  // namespace Kalvo::Audio
