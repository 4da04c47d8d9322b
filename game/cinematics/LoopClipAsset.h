#pragma once
// The clip of the loop track: marks a named section of the timeline, which may loop or let the
// timeline run on when it ends. Its behaviour carries nothing at evaluation time.
#include "engine/timeline/TimelineClip.h"

namespace Kalvo::Playables {

struct LoopClipAsset : Engine::ClipData {
    bool isLoop = false;
    bool continuePlay = false;
    void Fields(Engine::Visitor& v) override { v("isLoop", isLoop)("continuePlay", continuePlay); }
};

struct LoopClipBehaviour {};

}  // namespace Kalvo::Playables
