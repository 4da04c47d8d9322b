#pragma once
// The built-in "Animation" track: each clip carries an animation clip whose curves drive fields
// of the bound object and its children; clips blend by weight with the fields' values at the
// time the graph was built.
#include "engine/anim/AnimationClip.h"
#include "engine/timeline/TrackTypes.h"

namespace Engine {

struct AnimationClipData : ClipData {
    AnimationClip clip;
    void Fields(Visitor& v) override { clip.Fields(v); }
};

namespace AnimationTrack {
TrackType Type();
}

}  // namespace Engine
