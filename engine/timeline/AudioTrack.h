#pragma once
// The built-in "Audio" track: each clip plays a sound on the AudioSource of the bound object
// (one is added when missing) from its start to its end, following jumps of the time, with its
// volume scaled by the clip's ease weight.
#include "engine/audio/AudioClipRef.h"
#include "engine/timeline/TrackTypes.h"

namespace Engine {

struct AudioClipData : ClipData {
    AudioClipRef clip;  // a sound resource path
    float volume = 1;
    bool loop = false;
    void Fields(Visitor& v) override { v("clip", clip)("volume", volume)("loop", loop); }
};

namespace AudioTrack {
TrackType Type();
}

}  // namespace Engine
