#pragma once
// Registry of timeline track types by name: how to make a clip's data and the track's mixer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/timeline/TimelineClip.h"

namespace Engine {

class TrackMixer;
struct TrackContext;

struct TrackType {
    std::function<std::shared_ptr<ClipData>()> createClipData;  // empty: plain ClipData
    std::function<std::unique_ptr<TrackMixer>(TrackContext&)> createMixer;
    std::function<std::shared_ptr<ClipData>()> createTrackData = nullptr;  // settings of the whole track; empty: none
};

class TrackTypes {
public:
    // A second registration of a name replaces the first.
    static void Register(std::string name, TrackType type);
    static const TrackType* Find(std::string_view name);
};

}  // namespace Engine
