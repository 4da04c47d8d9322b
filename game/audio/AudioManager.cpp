/*
 * Connects the channels to clip lookup: Start gives them one handler, and a later Play comes back
 * through OnClipRequest to the interface asset or the active scene's provider. The same channels
 * are then driven as a group for stopping and for taking and replaying snapshots. Channel
 * references may be unset, and the group operations skip those.
 */
#include "game/audio/AudioManager.h"

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/SceneAudioClipProvider.h"
#include "game/core/CLog.h"

namespace Kalvo::Managers {


void AudioManager::Fields(Engine::Visitor& v) {
    v("_music", _music)("_ui", _ui)("_amb", _amb)("_sfx", _sfx)("_mixerGroup", _mixerGroup);
}

void AudioManager::Start() {
    // The handler holds a plain pointer to this manager, so the channels must not request clips
    // after it is destroyed.
    auto handler = [this](Audio::EChanel c, const std::string& name) { return OnClipRequest(c, name); };
    for (Audio::AudioChanel* ch : {Music(), UI(), static_cast<Audio::AudioChanel*>(Ambient()),
                                   static_cast<Audio::AudioChanel*>(Sfx())})
        if (ch) ch->OnClipRequest = handler;
}

Engine::AudioClipPtr AudioManager::OnClipRequest(Audio::EChanel channel, const std::string& name) {
    // Interface sounds are answered first because they need no scene provider.
    if (channel == Audio::EChanel::UI) return FetchUIClip(name);
    Audio::SceneAudioClipProvider* provider = Audio::SceneAudioClipProvider::Active();
    if (!provider) {
        CLog::Error("[AudioManager] no active scene clip provider found. Ignoring '" + name + "'");
        return nullptr;
    }
    return provider->FetchClip(channel, name);
}

Engine::AudioClipPtr AudioManager::FetchUIClip(const std::string& name) {
    // Loaded at the first request and then kept; if the load gives nothing, the next request tries
    // again.
    if (!_providerUI) _providerUI = Engine::Resources::Load<Audio::AudioUIResource>("audio-ui-resources");
    if (name.empty()) {
        CLog::Error("clip name null/empty");
        return nullptr;
    }
    if (_providerUI)
        for (const auto& c : _providerUI->_ui)
            if (c.clip && c.clip->name() == name) return c.clip;
    CLog::Error("chanel UI has no clip '" + name + "'");
    return nullptr;
}

void AudioManager::StopPlayAll(float fadeTime) {
    // The "*" makes the ambient and effects channels stop all their sources rather than one named
    // clip.
    for (Audio::AudioChanel* ch : {Music(), static_cast<Audio::AudioChanel*>(Ambient()), static_cast<Audio::AudioChanel*>(Sfx())})
        if (ch) ch->Stop(fadeTime, "*");
}

void AudioManager::SetSoundEnabled(bool value) {
    // Muting uses 0.001 because ln(0) is minus infinity; the parameter becomes about -138.16,
    // against 0 when enabled.
    const float v = value ? 1.f : 0.001f;
    if (_mixerGroup) _mixerGroup.get()->audioMixer().SetFloat(MasterVolumeParameter, 20.f * std::log(v));
}

AudioManager::Snapshot AudioManager::TakeSnapshot() {
    Snapshot s;
    if (Music()) s.mus = Music()->GetSourceStates();
    if (Ambient()) s.amb = Ambient()->GetSourceStates();
    return s;
}

void AudioManager::ApplySnapshot(const Snapshot& snapshot) { _audioSnapshot = snapshot; }

// Nothing playing is stopped first, and the stored snapshot is not cleared, so a second call plays
// it again. A state saved at 12.5 seconds is started from 12.5.
void AudioManager::RestoreStateFomSnapshot() {
    if (Music())
        for (const auto& s : _audioSnapshot.mus) Music()->Play(s.clip, DefaultFadeTime, s.time);
    if (Ambient())
        for (const auto& s : _audioSnapshot.amb) Ambient()->Play(s.clip, DefaultFadeTime, s.time);
}

}  // namespace Kalvo::Managers
