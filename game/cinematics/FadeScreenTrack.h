#pragma once
// The fade track ("FadeScreenTrack"): while a clip plays the screen is black by the clip's blend
// weight (its ease-in fades out of the picture, its ease-out back in); clear again when it stops.
#include <memory>

#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"
#include "game/cinematics/PostProcessProvider.h"

namespace Kalvo::Playables {

struct FadeScreenClip : Engine::ClipData {};

class FadeScreenMixer final : public Engine::TrackMixer {
public:
    explicit FadeScreenMixer(Engine::TrackContext&) : _screen(Controller::PostProcessProvider::GetBlackScreen()) {}
    void OnClipStart(int) override { ++_playing; }
    void OnClipStop(int) override;
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;

private:
    std::unique_ptr<Controller::IBlackScreener> _screen;
    int _playing = 0;
};

struct FadeScreenTrack {
    static constexpr const char* TypeName = "FadeScreenTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
