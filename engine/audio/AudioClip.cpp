/*
 * Holds interleaved float samples, silent until SetData overwrites part of them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int frequency)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _frames(frames) {
    // Checked before the sizing below, where a negative count would turn into a huge size_t.
    if (channels < 1 || channels > 8) throw ArgumentError("audio clip channels must be 1..8");
    if (frequency < 1) throw ArgumentError("audio clip frequency must be positive");
    _data.assign(frames * static_cast<std::size_t>(channels), 0.f);
}

void AudioClip::SetData(const std::vector<float>& values, std::size_t offsetFrames) {
    const std::size_t start = offsetFrames * static_cast<std::size_t>(_channels);
    if (start >= _data.size()) return;
    // Samples past the end are dropped: a stereo clip of 4 frames holds 8 values, so at offset 3
    // only 2 are copied.
    const std::size_t n = std::min(values.size(), _data.size() - start);
    std::copy_n(values.begin(), n, _data.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace Engine
