#pragma once
// The frame loop (reached as Engine::MainLoop()). One Tick is one frame, in this order:
//   input → Start of new components → Update → due timers, next-frame callbacks and task
//   continuations → routines → continuations again → LateUpdate → end of frame (routines waiting
//   for it, then OnEndOfFrame callbacks) → deferred destruction and scene unloads → render →
//   clock (time advances for the next frame).
// Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Event.h"
#include "engine/loop/Clock.h"

namespace Engine {

class Loop {
public:
    Loop();
    ~Loop();

    void Tick();
    void RunFrames(int frames);
    // Ticks until `done` answers true (asked before each frame); false if maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    // Ticks until Quit(); returns the exit code given to Quit.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return _quit; }
    int exitCode() const { return _exitCode; }
    // Inside Tick.
    bool inFrame() const { return _inFrame; }

    // Runs `fn` once in this frame's end-of-frame phase (the next frame's when asked during it,
    // or between frames).
    void OnEndOfFrame(std::function<void()> fn);
    // Runs `fn` on the main loop in the next continuation phase.
    void Post(std::function<void()> fn);
    // Runs `fn` in the continuation phase of the next frame.
    void NextFrame(std::function<void()> fn);
    // Runs `fn` in the first continuation phase at least `seconds` of game time (or real time)
    // from now. Returns an id for CancelTimer.
    std::uint64_t AddTimer(double seconds, bool realtime, std::function<void()> fn);
    void CancelTimer(std::uint64_t id);

    void SetClock(std::unique_ptr<Clock> clock);
    Clock& clock() { return *_clock; }
    void UseVirtualClock(double step = 1.0 / 60.0);
    void UseRealClock(int targetFrameRate = 60);

    // Hooks for the input and render back ends.
    Event<>& InputPhase() { return _input; }
    Event<>& RenderPhase() { return _render; }

    // Forgets all queued work and hooks and restores the virtual clock and time (Engine::Reset).
    void Reset();

private:
    struct TimerKey {
        double due;
        std::uint64_t id;
        bool operator<(const TimerKey& o) const { return due != o.due ? due < o.due : id < o.id; }
    };
    using Timers = std::map<TimerKey, std::function<void()>>;

    void RunTimers(Timers& timers, double now);
    void RunNextFrame();
    void RunEndOfFrame();
    void AdvanceClock();

    std::unique_ptr<Clock> _clock;
    Timers _gameTimers, _realTimers;
    std::map<std::uint64_t, std::pair<bool, TimerKey>> _timerIndex;
    std::uint64_t _nextTimer = 1;
    std::vector<std::pair<std::int64_t, std::function<void()>>> _nextFrame;
    std::vector<std::pair<std::int64_t, std::function<void()>>> _endOfFrame;
    Event<> _input, _render;
    bool _inFrame = false;
    bool _inEndOfFrame = false;
    bool _quit = false;
    int _exitCode = 0;
};

Loop& MainLoop();

}  // namespace Engine
