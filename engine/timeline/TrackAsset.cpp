/*
 * Reads and writes tracks with the data their registered type creates, and works out a timeline's
 * length. The type name is visited first because it decides which data objects the track and its
 * clips get.
 */
#include "engine/timeline/TrackAsset.h"

#include <algorithm>

#include "engine/timeline/TrackTypes.h"

namespace Engine {

namespace {
void VisitClip(Visitor& v, TimelineClip& c, const TrackType* type) {
    v("displayName", c.displayName)("start", c.start)("duration", c.duration)("easeIn", c.easeIn)(
        "easeOut", c.easeOut)("timeScale", c.timeScale);
    // Reading replaces the data with a fresh object of the track's type; writing only fills a gap.
    // An unregistered type gets plain ClipData, which has no fields to read.
    if (v.Reading() || !c.data) {
        c.data = type && type->createClipData ? type->createClipData() : std::make_shared<ClipData>();
    }
    if (v.BeginObject("data")) {
        c.data->Fields(v);
        v.EndObject();
    }
}
}  // namespace

void TrackAsset::VisitAs(Visitor& v, std::string_view key) {
    if (!v.BeginObject(key)) return;
    v("type", type)("name", name)("binding", binding)("muted", muted);
    const TrackType* t = TrackTypes::Find(type);
    if (t && t->createTrackData) {
        if (v.Reading() || !data) data = t->createTrackData();
        if (v.BeginObject("data")) {
            data->Fields(v);
            v.EndObject();
        }
    }
    std::size_t count = clips.size();
    if (v.BeginArray("clips", count)) {
        if (v.Reading()) clips.assign(count, TimelineClip{});
        for (auto& c : clips) {
            if (v.BeginObject("")) {
                VisitClip(v, c, t);
                v.EndObject();
            }
        }
        v.EndArray();
    }
    v.EndObject();
}

double TimelineAsset::Duration() const {
    if (duration >= 0) return duration;
    // Clips may be in any order or overlap, so the latest end counts; without clips the length is
    // 0.
    double d = 0;
    for (const auto& t : tracks)
        for (const auto& c : t.clips) d = std::max(d, c.end());
    return d;
}

}  // namespace Engine
