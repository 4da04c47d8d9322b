#pragma once
// One clip of a timeline track: where it sits on the timeline, how it eases in and out, and the
// data its track type gives it.
#include <memory>
#include <string>

#include "engine/serialize/Visitor.h"

namespace Engine {

// The per-clip data of a track type; the base carries nothing.
struct ClipData {
    virtual ~ClipData() = default;
    virtual void Fields(Visitor&) {}
};

struct TimelineClip {
    std::string displayName;
    double start = 0;     // seconds on the timeline
    double duration = 1;  // seconds
    double easeIn = 0;    // seconds of weight ramp at the start
    double easeOut = 0;   // seconds of weight ramp at the end
    double timeScale = 1;
    std::shared_ptr<ClipData> data;

    double end() const { return start + duration; }
    // Start inclusive, end exclusive.
    bool Contains(double t) const { return t >= start && t < end(); }
    // Mix weight at timeline time `t`: 0 outside, 1 inside, eased over the ramps.
    float Weight(double t) const;
    // Seconds into the clip at timeline time `t`, scaled by `timeScale`.
    double LocalTime(double t) const { return (t - start) * timeScale; }
    // Fraction of the clip played at `t`: 0 before, 1 after.
    double Progress(double t) const;

    template <class T>
    T* As() const { return dynamic_cast<T*>(data.get()); }
};

}  // namespace Engine
