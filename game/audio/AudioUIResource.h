#pragma once
// Data asset at the built-in resource "audio-ui-resources": the interface sounds.
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Audio {

struct AudioUIResource {
    std::vector<Engine::AudioClipRef> _ui;
    void Fields(Engine::Visitor& v) { v("_ui", _ui); }
};

}  // namespace Kalvo::Audio
