#pragma once
// A sound held in memory as interleaved float samples; sources play it, backends convert it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // A clip of `frames` silent sample frames; fill it with SetData.
    AudioClip(std::string name, std::size_t frames, int channels, int frequency);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    std::size_t samples() const { return _frames; }  // sample frames, as the length counts them
    float length() const { return _frequency > 0 ? static_cast<float>(_frames) / _frequency : 0.f; }

    // Interleaved samples in -1..1, `samples() * channels()` of them.
    const std::vector<float>& data() const { return _data; }
    // Copies `values` in from frame `offsetFrames`; what does not fit is dropped.
    void SetData(const std::vector<float>& values, std::size_t offsetFrames = 0);

private:
    std::string _name;
    int _channels;
    int _frequency;
    std::size_t _frames;
    std::vector<float> _data;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Engine
