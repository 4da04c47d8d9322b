/*
 * Keeps the cancelled flag and the callbacks of a source in one shared state, which the source and
 * its tokens own together. Register adds a slot to that state, and Cancel, called directly, by a
 * timer or by a parent token, sets the flag and empties the slots by running them. Registrations,
 * timers and links hold the state only weakly, so none of them prolongs its life.
 */
#include "engine/async/CancellationToken.h"

#include <string>
#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"

namespace Engine::detail {

struct CancellationState : std::enable_shared_from_this<CancellationState> {
    struct Slot {
        std::uint64_t id;
        std::function<void()> callback;
    };
    bool canceled = false;
    bool disposed = false;
    // Starts at 1 because id 0 marks a registration that holds nothing.
    std::uint64_t nextId = 1;
    std::vector<Slot> slots;
    std::vector<CancellationRegistration> parents;  // links of a linked source
    std::uint64_t timer = 0;

    void Unregister(std::uint64_t id) {
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (it->id == id) {
                slots.erase(it);
                return;
            }
    }

    void Cancel() {
        if (canceled) return;
        // Set before the callbacks run, so a nested Cancel returns at once and a Register made by
        // a callback runs immediately instead of joining the list.
        canceled = true;
        // A callback may drop the last source or token; without this the loop would go on in a
        // destroyed state.
        auto keepAlive = shared_from_this();
        // Callbacks may register or unregister others; run each one still registered, once.
        while (!slots.empty()) {
            // Moved out and erased before the call, since the callback may change the vector;
            // unregistering itself then finds no slot.
            Slot slot = std::move(slots.front());
            slots.erase(slots.begin());
            try {
                slot.callback();
            } catch (...) {
                Log::Write(LogLevel::Error, "A cancellation callback failed: " + ExceptionText(std::current_exception()));
            }
        }
        // Destroying the links unregisters this state from its parents.
        parents.clear();
    }
};

}  // namespace Engine::detail

namespace Engine {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
        // Gives up the callback held so far before taking over the other; clearing o._id below
        // keeps the moved-from object from unregistering it.
        Dispose();
        _state = std::move(o._state);
        _id = o._id;
        o._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (_id == 0) return;
    if (auto s = _state.lock()) s->Unregister(_id);
    _id = 0;
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->canceled; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledError();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return {};
    // Tested before disposed, so a source cancelled and then disposed still runs the callback at
    // once. Here an exception reaches the caller, while in Cancel it is logged.
    if (_state->canceled) {
        callback();
        return {};
    }
    if (_state->disposed) return {};
    const std::uint64_t id = _state->nextId++;
    _state->slots.push_back({id, std::move(callback)});
    return CancellationRegistration(_state, id);
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return _state->canceled; }

void CancellationTokenSource::Cancel() {
    if (_state->timer) MainLoop().CancelTimer(_state->timer);
    _state->timer = 0;
    _state->Cancel();
}

void CancellationTokenSource::CancelAfter(int milliseconds, bool realtime) {
    if (_state->canceled || _state->disposed) return;
    if (milliseconds <= 0) {
        Cancel();
        return;
    }
    // A new delay replaces the old one: CancelAfter(500) followed by CancelAfter(2000) cancels two
    // seconds after the second call.
    if (_state->timer) MainLoop().CancelTimer(_state->timer);
    std::weak_ptr<detail::CancellationState> weak = _state;
    _state->timer = MainLoop().AddTimer(milliseconds / 1000.0, realtime, [weak] {
        if (auto s = weak.lock()) {
            // The timer has fired, so its id is forgotten before callbacks can call Cancel or
            // CancelAfter on the source.
            s->timer = 0;
            s->Cancel();
        }
    });
}

void CancellationTokenSource::Dispose() {
    if (_state->timer) MainLoop().CancelTimer(_state->timer);
    _state->timer = 0;
    _state->disposed = true;
    _state->slots.clear();
    _state->parents.clear();
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& a,
                                                                         const CancellationToken& b) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>{a, b});
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    std::weak_ptr<detail::CancellationState> weak = linked._state;
    for (const CancellationToken& t : tokens) {
        if (t.IsCancellationRequested()) {
            // Also drops the links made so far: with tokens {a, b} and b already cancelled, the
            // callback just registered on a is removed again.
            linked._state->Cancel();
            break;
        }
        CancellationRegistration r = t.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        });
        // A default token gives an empty registration, which needs no link. Kept ones unregister
        // from the parent when the linked state goes away.
        if (r) linked._state->parents.push_back(std::move(r));
    }
    return linked;
}

}  // namespace Engine
