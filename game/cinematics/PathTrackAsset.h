#pragma once
// The path track ("PathTrack"): while a clip plays, a traffic car of the clip's template (taken
// from the street's pool, the object tagged "AutoTraffic") drives the clip's path once, from its
// start at the clip's start to its end at the clip's end; it goes back into the pool afterwards.
#include <string>
#include <vector>

#include "engine/fx/ObjectPool.h"
#include "engine/scene/PathCreator.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackMixer.h"
#include "engine/timeline/TrackTypes.h"

namespace Kalvo::Playables {

struct PathClipAsset : Engine::ClipData {
    std::string carTemplate;    // a model template
    std::string pathReference;  // the path's object, by its path from the timeline's player
    void Fields(Engine::Visitor& v) override { v("carTemplate", carTemplate)("pathReference", pathReference); }
};

struct PathClipBehaviour {
    std::string carTemplate;
    Engine::Ref<Engine::PathCreator> path;
    Engine::Ref<Engine::GameObject> car;
    bool active = false;
};

class PathTrackMixer final : public Engine::TrackMixer {
public:
    explicit PathTrackMixer(Engine::TrackContext& ctx);
    void OnClipStart(int clip) override { _clips[static_cast<std::size_t>(clip)].active = true; }
    void OnClipStop(int clip) override;
    void ProcessFrame(const Engine::FrameInfo& info, std::span<const float> weights) override;
    const std::vector<PathClipBehaviour>& Clips() const { return _clips; }

private:
    Engine::ObjectPool* Pool();
    void Release(PathClipBehaviour& b);

    const Engine::TrackAsset& _track;
    Engine::Ref<Engine::ObjectPool> _pool;
    std::vector<PathClipBehaviour> _clips;
};

struct PathTrackAsset {
    static constexpr const char* TypeName = "PathTrack";
    static constexpr const char* PoolTag = "AutoTraffic";
    static Engine::TrackType Type();
};

}  // namespace Kalvo::Playables
