/*
 * Turns a clip name into sound: Play gets the clip from the OnClipRequest handler and passes it to
 * the controller that GetController picks. Sources are created on demand as child objects and kept
 * in a list, which Stop and GetSourceStates walk or index. Subclasses change the choice of source
 * by overriding GetController and Stop.
 */
#include "game/audio/AudioChanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace Kalvo::Audio {


void AudioChanel::Fields(Engine::Visitor& v) {
    v("_channelType", _channelType)("_mixerVolumeParameterName", _mixerVolumeParameterName)("_mixerGroup", _mixerGroup)(
        "_sourceTemplate", _sourceTemplate)("_isLoop", _isLoop);
}

void AudioChanel::Play(const std::string& clipName, float fadeTime, float fromTime) {
    // With no handler set, the controller is given a null clip.
    Engine::AudioClipPtr clip = OnClipRequest ? OnClipRequest(_channelType, clipName) : nullptr;
    GetController().Play(std::move(clip), fadeTime, fromTime);
}

void AudioChanel::Stop(float fadeTime, const std::string&) {
    // Before the first Play there is no source, and the call does nothing.
    if (!_sources.empty() && _sources[0]) _sources[0]->Stop(fadeTime);
}

std::vector<AudioChanel::SourceState> AudioChanel::GetSourceStates() const {
    std::vector<SourceState> states;
    for (const auto& s : _sources)
        if (s && s->IsPlaying()) states.push_back({s->ClipName(), s->ClipTime()});
    return states;
}

void AudioChanel::SetChannelVolume(float volume) {
    // The lower bound keeps the logarithm finite, as ln(0) is minus infinity. A volume of 0
    // becomes 0.001 and sets about -138.16; 1 sets 0.
    const float v = std::clamp(volume, 0.001f, 1.f);
    if (_mixerGroup) _mixerGroup.get()->audioMixer().SetFloat(_mixerVolumeParameterName, 20.f * std::log(v));
}

SourceController& AudioChanel::GetController() { return FirstSource(); }

SourceController& AudioChanel::FirstSource() {
    if (_sources.empty() || !_sources[0]) {
        // Drops a reference whose source is gone, so the replacement sits at index 0.
        _sources.clear();
        _sources.emplace_back(&CreateSource(_sourceTemplate.get()));
    }
    return *_sources[0];
}

// The caller must add the result to the source list. Only the name and volume come from the given
// source; the mixer group and looping come from this channel.
SourceController& AudioChanel::CreateSource(const SourceController* like) {
    const std::string name = like ? like->gameObject().name() : "Source";
    Engine::GameObject& go = gameObject().scene()->CreateObject(name);
    go.transform().SetParent(&transform(), false);
    go.transform().SetLocalPosition({0, 0, 0});
    go.transform().SetLocalRotation(Engine::Quaternion::identity());
    go.transform().SetLocalScale({1, 1, 1});
    auto& source = go.AddComponent<Engine::AudioSource>();
    if (like && like->source()) {
        const Engine::AudioSource& from = *like->source();
        source.SetVolume(from.volume());
        source.playOnAwake = false;
    }
    source.SetOutputAudioMixerGroup(_mixerGroup.resolved);
    source.SetLoop(_isLoop);
    return go.AddComponent<SourceController>();
}

}  // namespace Kalvo::Audio
