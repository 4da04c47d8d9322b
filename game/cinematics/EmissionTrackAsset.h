#pragma once
// The emission track ("EmissionTrack"): while a clip plays, the environment mesh it names glows
// with its material's emission colour (`_enabled`) or is dark; every slot holding that material
// gets a copy, and the mesh's own material comes back when the clip stops.
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"
#include "game/cinematics/EmissionController.h"
#include "game/core/SHash.h"

namespace Kalvo::Playables {

struct EmissionClipAsset : Engine::ClipData {
    Utils::SHash _meshHash;
    bool _enabled = true;
    const Utils::SHash& MeshHash() const { return _meshHash; }
    bool Enabled() const { return _enabled; }
    void Fields(Engine::Visitor& v) override { v("_meshHash", _meshHash)("_enabled", _enabled); }
};

struct EmissionClipBehaviour {
    Utils::SHash meshHash;
    bool enabled = true;
    bool isDone = false, active = false;
    Engine::Ref<Engine::MeshRenderer> renderer;
    std::vector<int> slots;  // the slots given a copy
    Engine::Material own;    // what goes back into them
};

class EmissionTrackMixer final : public Engine::TrackMixer {
public:
    explicit EmissionTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override { _clips[static_cast<std::size_t>(clip)].active = true; }
    void OnClipStop(int clip) override;
    void ProcessFrame(const Engine::FrameInfo&, std::span<const float> weights) override;
    const std::vector<EmissionClipBehaviour>& Clips() const { return _clips; }

private:
    Controller::EmissionController* Locate();
    Engine::Ref<Controller::EmissionController> _ec;
    std::vector<EmissionClipBehaviour> _clips;
};

struct EmissionTrackAsset {
    static constexpr const char* TypeName = "EmissionTrack";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
