/*
 * Looks up the mixer group and the object's audio source on creation and connects the two,
 * throwing an error that names the missing piece when a lookup fails.
 */
#include "game/audio/SourceTimelineOutput.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::Audio {


void SourceTimelineOutput::Awake() {
    auto mixer = Engine::Resources::Load<Engine::AudioMixer>("main-amixer");
    if (!mixer) throw Engine::InvalidProgramError("can't find mixer 'main-amixer' in Resources");
    // The search may return several groups; the first is used, so the empty check must come before
    // `front()`.
    auto groups = mixer->FindMatchingGroups("Master/timeline");
    if (groups.empty()) throw Engine::InvalidProgramError("mixer 'main-amixer' has no group 'Master/timeline'");
    auto* source = gameObject().GetComponent<Engine::AudioSource>();
    if (!source) throw Engine::InvalidProgramError("SourceTimelineOutput on '" + gameObject().name() + "' needs an AudioSource");
    source->SetOutputAudioMixerGroup(groups.front());
}

}  // namespace Kalvo::Audio
