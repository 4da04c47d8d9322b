#pragma once
// The loop track type ("LoopTrack"): its mixer gets one section per clip, in clip order.
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct LoopTrackAsset {
    static constexpr const char* TypeName = "LoopTrack";
    static Engine::TrackType Type();
    static void Register();
};

}  // namespace Kalvo::Playables
