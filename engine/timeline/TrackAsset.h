#pragma once
// A timeline track: its type name (built in or registered by the game), the object it is bound
// to, and its clips with the per-clip data of its type.
#include <string>
#include <vector>

#include "engine/timeline/TimelineClip.h"

namespace Engine {

struct TrackAsset {
    std::string type;     // "Animation" or a registered custom type
    std::string name;
    std::string binding;  // object path from the player's object; "" = the player's object
    bool muted = false;
    std::vector<TimelineClip> clips;
    std::shared_ptr<ClipData> data;  // the track's own settings, for types that have them

    template <class T>
    T* As() const { return dynamic_cast<T*>(data.get()); }

    // Reads and writes clips with the data type of the track's type.
    void VisitAs(Visitor& v, std::string_view key);
};

struct TimelineAsset {
    std::string name;
    double duration = -1;  // below 0: the end of the last clip
    std::vector<TrackAsset> tracks;

    double Duration() const;
    void Fields(Visitor& v) { v("name", name)("duration", duration)("tracks", tracks); }
};

}  // namespace Engine
