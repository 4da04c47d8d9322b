#pragma once
// Reads and writes RIFF WAVE sound files (PCM 8/16/24/32-bit and 32-bit float) as clips.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Decodes the bytes of a WAVE file; an ArgumentError says what is wrong with them.
AudioClipPtr DecodeWav(std::string_view bytes, std::string name);
// Reads a WAVE file; the clip is named after the file without folder and extension.
AudioClipPtr LoadWav(const std::string& path);
// The clip as a 16-bit PCM WAVE file.
std::string EncodeWav(const AudioClip& clip);

}  // namespace Engine
