#pragma once
// A sound channel: asks for clips by name, plays them on its source(s) under one mixer group,
// and reports what is playing. The base channel has exactly one source.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/EChanel.h"
#include "game/audio/SourceController.h"
#include "game/audio/SourceState.h"

namespace Kalvo::Audio {

class AudioChanel : public Engine::Component {
public:
    using SourceState = Audio::SourceState;
    using ClipRequest = std::function<Engine::AudioClipPtr(EChanel, const std::string&)>;

    // Requests the clip through OnClipRequest and plays it on GetController().
    void Play(const std::string& clipName, float fadeTime, float fromTime);
    // Base channel: stops its source; the name is not used.
    virtual void Stop(float fadeTime, const std::string& clipName);
    // One entry per playing source, in source order.
    std::vector<SourceState> GetSourceStates() const;
    // Sets this channel's mixer parameter to 20 × ln(volume clamped to [0.001, 1]).
    void SetChannelVolume(float volume);

    EChanel channelType() const { return _channelType; }
    const std::vector<Engine::Ref<SourceController>>& sources() const { return _sources; }

    ClipRequest OnClipRequest;

    void Fields(Engine::Visitor& v) override;

protected:
    // Base channel: the one source, created on first use.
    virtual SourceController& GetController();
    SourceController& FirstSource();
    // A new source under this channel, copied from the template (or from `like`).
    SourceController& CreateSource(const SourceController* like);

    EChanel _channelType = EChanel::Music;
    std::string _mixerVolumeParameterName;
    Engine::AudioMixerGroupRef _mixerGroup;
    Engine::Ref<SourceController> _sourceTemplate;
    bool _isLoop = false;
    std::vector<Engine::Ref<SourceController>> _sources;
};

}  // namespace Kalvo::Audio
