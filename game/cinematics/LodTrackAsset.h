#pragma once
// The level-of-detail track ("LodTrack"), bound to an object (a car): while a clip plays, the
// object's level-of-detail group (its own, or the one of the car its car rig carries) is held at
// full detail; when the clip stops, the group chooses by distance again.
#include <vector>

#include "engine/fx/LODGroup.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct LodClipAsset : Engine::ClipData {};

class LodTrackMixer final : public Engine::TrackMixer {
public:
    explicit LodTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override { _active[static_cast<std::size_t>(clip)] = 1; }
    void OnClipStop(int clip) override;
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;
    // The group, found on the first call that finds one and kept.
    Engine::LODGroup* Group();

private:
    Engine::Ref<Engine::GameObject> _boundObject;
    Engine::Ref<Engine::LODGroup> _lodGroup;
    std::vector<char> _isDone, _active;
};

struct LodTrackAsset {
    static constexpr const char* TypeName = "LodTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
