#pragma once
// All game sound: four channels (music, ambient, story effects, interface), clip lookup by name,
// the master mute, and the snapshot of music and ambient kept with each restore point.
// Registered as Manager::Audio(); it also hosts the routines of plain objects.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/scene/Ref.h"
#include "game/audio/AudioChanel.h"
#include "game/audio/AudioChanelMultisource.h"
#include "game/audio/AudioSnapshot.h"
#include "game/audio/AudioUIResource.h"
#include "game/core/MonoManager.h"
#include "game/persistence/ISnapshot.h"

namespace Kalvo::Managers {

class AudioManager final : public MonoManager, public Model::IRestorable<Audio::AudioSnapshot> {
public:
    using Snapshot = Audio::AudioSnapshot;
    static constexpr float DefaultFadeTime = 2.0f;
    static constexpr const char* MasterVolumeParameter = "master-volume";

    // Subscribes the clip lookup to the four channels.
    void Start() override;

    Audio::AudioChanel* Music() const { return _music.get(); }
    Audio::AudioChanel* UI() const { return _ui.get(); }
    Audio::AudioChanelMultisource* Ambient() const { return _amb.get(); }
    Audio::AudioChanelMultisource* Sfx() const { return _sfx.get(); }

    // Stops music, ambient and effects; the interface channel is left alone.
    void StopPlayAll(float fadeTime);
    // Master volume: 0 dB when enabled, 20 × ln(0.001) dB when muted; nothing restarts.
    void SetSoundEnabled(bool value);

    // What music and ambient sources are playing now, with their positions.
    Snapshot TakeSnapshot() override;
    // Keeps the snapshot for RestoreStateFomSnapshot; plays nothing.
    void ApplySnapshot(const Snapshot& snapshot) override;
    // Replays the stored snapshot: each music state, then each ambient state, with the default fade.
    void RestoreStateFomSnapshot();
    const Snapshot& storedSnapshot() const { return _audioSnapshot; }

    // The clip for a channel request: interface sounds from "audio-ui-resources", the rest from
    // the active scene's provider. Misses are logged and give no clip.
    Engine::AudioClipPtr OnClipRequest(Audio::EChanel channel, const std::string& name);

    void Fields(Engine::Visitor& v) override;

private:
    Engine::AudioClipPtr FetchUIClip(const std::string& name);

    std::shared_ptr<Audio::AudioUIResource> _providerUI;
    Snapshot _audioSnapshot;
    Engine::Ref<Audio::AudioChanel> _music;
    Engine::Ref<Audio::AudioChanel> _ui;
    Engine::Ref<Audio::AudioChanelMultisource> _amb;
    Engine::Ref<Audio::AudioChanelMultisource> _sfx;
    Engine::AudioMixerGroupRef _mixerGroup;
};

}  // namespace Kalvo::Managers
