#pragma once
// The camera-follow track ("CameraFollowerTrack"), bound to a virtual camera: while a clip plays,
// the camera follows and aims at the clip's targets (objects named by their path from the
// timeline's player, found when the graph is built).
#include <string>
#include <vector>

#include "engine/render/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct CameraFollowerClipAsset : Engine::ClipData {
    std::string followTransform;
    std::string lookatTransform;
    void Fields(Engine::Visitor& v) override { v("followTransform", followTransform)("lookatTransform", lookatTransform); }
};

struct CameraFollowerClipBehaviour {
    Engine::Ref<Engine::GameObject> followTransform, lookatTransform;
    bool IsFollowerSet = false;
    bool active = false;
};

class CameraFollowerTrackMixer final : public Engine::TrackMixer {
public:
    explicit CameraFollowerTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override { _clips[static_cast<std::size_t>(clip)].active = true; }
    void OnClipStop(int clip) override { _clips[static_cast<std::size_t>(clip)].active = false; }
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float>) override;
    const std::vector<CameraFollowerClipBehaviour>& Clips() const { return _clips; }

private:
    Engine::Ref<Engine::VirtualCamera> _camera;
    std::vector<CameraFollowerClipBehaviour> _clips;
};

struct CameraFollowerTrackAsset {
    static constexpr const char* TypeName = "CameraFollowerTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
