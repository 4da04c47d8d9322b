#pragma once
// The timeline track whose clips drive twiners: each clip hands its twiner a clip of its own and
// poses it by the clip's progress at the timeline's time.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"
#include "game/ui/UITwiner.h"

namespace Kalvo::Playables {

// The clip: the twiner to drive (an object path from the track's bound object) and its clip.
struct UITwinerClipAsset : Engine::ClipData {
    std::string targetTwiner;
    View::TwinerClip clip;
    void Fields(Engine::Visitor& v) override { v("targetTwiner", targetTwiner)("clip", clip); }
};

struct UITwinerClipBehaviour {
    const Engine::TimelineClip* clip = nullptr;
    Engine::Ref<View::UITwiner> twiner;
};

class UITwinerTrackMixer final : public Engine::TrackMixer {
public:
    std::vector<UITwinerClipBehaviour> bhvrLs;
    void ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) override;
};

struct UITwinerTrackAsset {
    static constexpr const char* TypeName = "UITwinerTrack";
    static Engine::TrackType Type();
    static void Register();
};

}  // namespace Kalvo::Playables
