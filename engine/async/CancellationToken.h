#pragma once
// Cooperative cancellation: a CancellationTokenSource cancels, the tokens it hands out observe.
// A default token is never cancelled. Register(fn) runs fn once when the source is cancelled (at
// once if it already is); the returned registration unregisters when it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace detail {
struct CancellationState;
}

class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& o) noexcept : _state(std::move(o._state)), _id(o._id) {
        o._id = 0;
    }
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    // Unregisters (the callback will not run); safe to call more than once.
    void Dispose();
    explicit operator bool() const { return _id != 0; }

private:
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    // Throws OperationCanceledError when cancellation was requested.
    void ThrowIfCancellationRequested() const;
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& o) const { return _state == o._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

// Copies refer to the same source.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    // Sets the flag and runs the registered callbacks now, in registration order. A callback that
    // throws is logged; the others still run. Cancelling again does nothing.
    void Cancel();
    // Cancels after `milliseconds` of game time (of real time with realtime = true).
    void CancelAfter(int milliseconds, bool realtime = false);
    // Drops the callbacks and the links to parent tokens; tokens keep their current state.
    void Dispose();

    // A source cancelled when it is cancelled itself or when any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a, const CancellationToken& b);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace Engine
