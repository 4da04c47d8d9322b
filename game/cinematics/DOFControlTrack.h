#pragma once
// The depth-of-field track ("DOFControlTrack"): while a clip plays the volume's depth of field is
// on in bokeh mode with the clip's lens, focused at `focus` x `maxFocusDistance` metres; off when
// the clip stops.
#include "engine/fx/PostProcessVolume.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct DOFControlClip : Engine::ClipData {
    struct Setup {
        float focus = 0.1f;
        float maxFocusDistance = 10;
        float focalLength = 50;
        float aperture = 5;
        void Fields(Engine::Visitor& v) {
            v("focus", focus)("maxFocusDistance", maxFocusDistance)("focalLength", focalLength)("aperture", aperture);
        }
    } setup;
    void Fields(Engine::Visitor& v) override { v("setup", setup); }
};

class DOFControlMixer final : public Engine::TrackMixer {
public:
    explicit DOFControlMixer(Engine::TrackContext& ctx) : _track(ctx.track) {}
    void OnClipStart(int clip) override;
    void OnClipStop(int clip) override;
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;

private:
    Engine::DepthOfFieldOverride* Override();
    const Engine::TrackAsset& _track;
    Engine::Ref<Engine::PostProcessVolume> _volume;
    bool _looked = false;
    int _playing = -1;
};

struct DOFControlTrack {
    static constexpr const char* TypeName = "DOFControlTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
