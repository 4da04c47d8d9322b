#pragma once
// Frame time as game code reads it. Game time (`time`, `deltaTime`) is scaled by `timeScale`;
// unscaled time is not; the clock advances at the end of each frame, so every hook of one frame
// sees the same values. Times are seconds.
#include <cstdint>

namespace Engine {

class Time {
public:
    // Game time at the start of this frame (0 in the first frame).
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    // Game time from the previous frame to this one.
    static float deltaTime() { return static_cast<float>(s_deltaTime); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float timeScale() { return static_cast<float>(s_timeScale); }
    // Negative scales count as 0. Takes effect from the next frame's delta.
    static void SetTimeScale(float scale) { s_timeScale = scale > 0 ? scale : 0; }
    // Frames begun since start; the first frame is 1.
    static std::int64_t frameCount() { return s_frameCount; }
    // Seconds of the clock since start: real seconds with the real clock, virtual ones headless.
    static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
    static double realtimeAsDouble() { return s_realtime; }

private:
    friend class Loop;
    static inline double s_time = 0;
    static inline double s_deltaTime = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_unscaledDeltaTime = 0;
    static inline double s_timeScale = 1;
    static inline double s_realtime = 0;
    static inline std::int64_t s_frameCount = 0;
};

}  // namespace Engine
