#pragma once
// The window's back end: plays voices through SDL2_mixer. No SDL type leaves this file pair.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Opens the default audio device; when none can be opened, logs a warning and returns the
// silent back end, so the game runs (mute) on machines without sound.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();

}  // namespace Engine
