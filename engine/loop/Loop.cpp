/*
 * Drives the frame phases and holds the work that waits for them. Timers sit in two maps ordered
 * by due time, one for game time and one for real time, with an index from id to key for
 * cancelling; next-frame and end-of-frame callbacks carry the frame number from which they may
 * run. Tick raises the frame count first and advances the clock last, so the phases between share
 * one set of times. Posted work goes to the Dispatcher, which Tick drains both before and after
 * the routines.
 */
#include "engine/loop/Loop.h"

#include <exception>
#include <string>

#include "engine/async/Dispatcher.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/App.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/loop/RealClock.h"
#include "engine/loop/Time.h"
#include "engine/loop/VirtualClock.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

namespace {

// Time comparisons forgive the rounding of summed frame steps.
constexpr double kTimeSlack = 1e-9;

// An exception from one callback is logged here, so the remaining callbacks and the rest of the
// frame still run.
void Guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Log::Write(LogLevel::Error, std::string(what) + " failed: " + ExceptionText(std::current_exception()));
    }
}

}  // namespace

// Seeding both deltas gives the first frame a usable step, since the clock first advances at that
// frame's end.
Loop::Loop() : _clock(std::make_unique<VirtualClock>()) { Time::s_deltaTime = Time::s_unscaledDeltaTime = _clock->NominalStep(); }

Loop::~Loop() = default;

Loop& MainLoop() {
    static Loop& loop = *new Loop;  // outlives every scene and task
    return loop;
}

void Loop::Tick() {
    _inFrame = true;
    App::SetPlaying(true);
    ++Time::s_frameCount;

    _input();
    Lifecycle::RunStart();
    Lifecycle::RunUpdate();

    RunTimers(_gameTimers, Time::s_time);
    RunTimers(_realTimers, Time::s_realtime);
    RunNextFrame();
    Dispatcher::Drain();
    RoutineScheduler::RunFrame();
    Dispatcher::Drain();

    Lifecycle::RunLateUpdate();

    // While this is set, OnEndOfFrame defers to the next frame, so a callback that queues itself
    // again runs once per frame.
    _inEndOfFrame = true;
    RoutineScheduler::RunEndOfFrame();
    RunEndOfFrame();
    _inEndOfFrame = false;

    Lifecycle::RunDestroyQueue();
    Scenes().CollectUnloaded();

    _render();
    AdvanceClock();
    _inFrame = false;
}

// The time scale affects only game time: a delta of 0.02 s at scale 0.5 adds 0.01 to s_time and
// 0.02 to s_unscaledTime. Real time is read from the clock rather than summed, so it also counts
// time that a clock left out of its delta.
void Loop::AdvanceClock() {
    const double delta = _clock->Advance();
    Time::s_unscaledDeltaTime = delta;
    Time::s_deltaTime = delta * Time::s_timeScale;
    Time::s_unscaledTime += delta;
    Time::s_time += Time::s_deltaTime;
    Time::s_realtime = _clock->Now();
}

void Loop::RunFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) Tick();
}

// The condition gets a last check after the final frame, so with maxFrames 0 it is still asked
// once.
bool Loop::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick();
    }
    return done();
}

int Loop::Run() {
    while (!_quit) Tick();
    App::SetPlaying(false);
    return _exitCode;
}

// The frame in progress runs to its end; Run and RunFrames test the flag before starting another.
void Loop::Quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

void Loop::OnEndOfFrame(std::function<void()> fn) {
    // Asked during frame 7's Update this gives 7; during its end-of-frame phase, or between frames
    // 7 and 8, it gives 8.
    const std::int64_t frame = _inFrame && !_inEndOfFrame ? Time::s_frameCount : Time::s_frameCount + 1;
    _endOfFrame.emplace_back(frame, std::move(fn));
}

void Loop::Post(std::function<void()> fn) { Dispatcher::Post(std::move(fn)); }

void Loop::NextFrame(std::function<void()> fn) { _nextFrame.emplace_back(Time::s_frameCount + 1, std::move(fn)); }

// Due times count from the stored frame time, not from the moment of the call. At 60 frames per
// second, 0.02 s asked for at time 2 is due at 2.02, so it misses the frame at 2.0167 and runs at
// 2.0333. Timers due at the same time run in the order added, because the id breaks the tie.
std::uint64_t Loop::AddTimer(double seconds, bool realtime, std::function<void()> fn) {
    const std::uint64_t id = _nextTimer++;
    const TimerKey key{(realtime ? Time::s_realtime : Time::s_time) + seconds, id};
    (realtime ? _realTimers : _gameTimers).emplace(key, std::move(fn));
    _timerIndex.emplace(id, std::make_pair(realtime, key));
    return id;
}

// Unknown, finished or already cancelled ids are ignored.
void Loop::CancelTimer(std::uint64_t id) {
    auto it = _timerIndex.find(id);
    if (it == _timerIndex.end()) return;
    auto [realtime, key] = it->second;
    _timerIndex.erase(it);
    Timers& timers = realtime ? _realTimers : _gameTimers;
    auto t = timers.find(key);
    if (t == timers.end()) return;
    auto fn = std::move(t->second);  // released after the map no longer holds it
    timers.erase(t);
}

// Looks up the earliest timer afresh each round, because a callback may add or cancel timers. A
// timer it adds with zero delay runs in this same pass. The slack lets a timer due at 1.0 run when
// summed steps reach only 0.9999999999.
void Loop::RunTimers(Timers& timers, double now) {
    while (!timers.empty() && timers.begin()->first.due <= now + kTimeSlack) {
        auto it = timers.begin();
        auto fn = std::move(it->second);
        // Both entries go before the call, so a callback cancelling its own id finds nothing.
        _timerIndex.erase(it->first.id);
        timers.erase(it);
        Guarded("A timer callback", fn);
    }
}

void Loop::RunNextFrame() {
    if (_nextFrame.empty()) return;
    std::vector<std::pair<std::int64_t, std::function<void()>>> due, later;
    for (auto& item : _nextFrame) (item.first <= Time::s_frameCount ? due : later).push_back(std::move(item));
    // The list is replaced before any callback runs, so new requests land in the member and not in
    // the list being walked.
    _nextFrame = std::move(later);
    for (auto& [frame, fn] : due) Guarded("A next-frame callback", fn);
}

void Loop::RunEndOfFrame() {
    if (_endOfFrame.empty()) return;
    std::vector<std::pair<std::int64_t, std::function<void()>>> due, later;
    // Comparing with <= also picks up callbacks queued while rendering: those carry the current
    // frame's number, but its end-of-frame phase is already over.
    for (auto& item : _endOfFrame) (item.first <= Time::s_frameCount ? due : later).push_back(std::move(item));
    _endOfFrame = std::move(later);
    for (auto& [frame, fn] : due) Guarded("An end-of-frame callback", fn);
}

// A null clock selects the default virtual one. Game time carries on, while real time takes the
// new clock's reading.
void Loop::SetClock(std::unique_ptr<Clock> clock) {
    _clock = clock ? std::move(clock) : std::make_unique<VirtualClock>();
    Time::s_realtime = _clock->Now();
}

void Loop::UseVirtualClock(double step) { SetClock(std::make_unique<VirtualClock>(step)); }

void Loop::UseRealClock(int targetFrameRate) { SetClock(std::make_unique<RealClock>(targetFrameRate)); }

void Loop::Reset() {
    // Dropped callbacks may give up tasks whose frames then queue for destruction; repeat.
    while (!_gameTimers.empty() || !_realTimers.empty() || !_nextFrame.empty() || !_endOfFrame.empty()) {
        // Moving the queues into locals leaves the members usable while the callbacks are
        // destroyed at the end of the round; whatever that queues is caught by the next round.
        Timers game = std::move(_gameTimers), real = std::move(_realTimers);
        auto next = std::move(_nextFrame);
        auto eof = std::move(_endOfFrame);
        _gameTimers.clear();
        _realTimers.clear();
        _nextFrame.clear();
        _endOfFrame.clear();
        _timerIndex.clear();
    }
    _timerIndex.clear();
    _input.Clear();
    _render.Clear();
    _clock = std::make_unique<VirtualClock>();
    // The timer id counter is not restarted, so an id kept from before the reset cannot cancel a
    // newer timer.
    _quit = false;
    _exitCode = 0;
    _inFrame = _inEndOfFrame = false;
    Time::s_time = Time::s_unscaledTime = Time::s_realtime = 0;
    Time::s_deltaTime = Time::s_unscaledDeltaTime = _clock->NominalStep();
    Time::s_timeScale = 1;
    Time::s_frameCount = 0;
}

}  // namespace Engine
