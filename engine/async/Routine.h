#pragma once
// Frame-stepped routines: coroutines hosted by a component that `co_yield` what they wait for.
// A routine runs at once until its first wait when started, then resumes in the routine phase of
// a later frame (after Update) once its wait is over; WaitForEndOfFrame resumes in the
// end-of-frame phase. Every wait ends at the earliest in the frame after it was yielded, except
// WaitForEndOfFrame, which ends in the same frame. A yielded Routine runs nested: it starts at
// once and its parent resumes right after it ends. A routine stops (its frame is destroyed) when
// its host is disabled, deactivated or destroyed, or when it throws (the error is logged).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

struct WaitForUpdate {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// A wait of its own kind: asked once per frame, in the routine phase, until it returns false.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t { None, Frame, Seconds, Realtime, EndOfFrame, Until, While, Custom, Nested };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        std::int64_t frame = 0;  // frame the wait was yielded in
        double due = 0;
        std::function<bool()> predicate;
        std::shared_ptr<CustomWait> custom;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(WaitForUpdate);
        std::suspend_always yield_value(WaitForSeconds w);
        std::suspend_always yield_value(WaitForSecondsRealtime w);
        std::suspend_always yield_value(WaitForEndOfFrame);
        std::suspend_always yield_value(WaitUntil w);
        std::suspend_always yield_value(WaitWhile w);
        std::suspend_always yield_value(std::shared_ptr<CustomWait> w);
        template <class W>
            requires std::is_base_of_v<CustomWait, W>
        std::suspend_always yield_value(std::shared_ptr<W> w) {
            return yield_value(std::shared_ptr<CustomWait>(std::move(w)));
        }
        std::suspend_always yield_value(Routine nested);

    private:
        void Mark(WaitKind k);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = o._handle;
            o._handle = {};
        }
        return *this;
    }
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the frame over (to the scheduler).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

}  // namespace Engine
