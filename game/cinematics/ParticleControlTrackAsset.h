#pragma once
// The particle track ("ParticleControlTrack"), bound to a particle system: a clip's start plays
// it, its stop stops it (with the children's systems when the track's `_controlChildren`).
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct ParticleControlTrackSettings : Engine::ClipData {
    bool _controlChildren = true;
    void Fields(Engine::Visitor& v) override { v("_controlChildren", _controlChildren); }
};

struct ParticleControlClipAsset : Engine::ClipData {};

class ParticleControlTrackMixer final : public Engine::TrackMixer {
public:
    explicit ParticleControlTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override;
    void OnClipStop(int clip) override;

private:
    Engine::Ref<Engine::ParticleSystem> _system;
    bool _controlChildren;
};

struct ParticleControlTrackAsset {
    static constexpr const char* TypeName = "ParticleControlTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
