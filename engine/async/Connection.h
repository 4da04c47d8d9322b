/*
 * Pairs a weak pointer to the event's core with the id of one handler, so that ending the
 * connection, by hand or by destruction, removes just that handler. Id 0 means nothing is held;
 * moving transfers the id, leaving one owner.
 */
#pragma once
// A scoped connection to an Event: disconnects when destroyed (or on Disconnect()).
// Outliving the event is fine.
#include <cstdint>
#include <memory>

namespace Engine {

namespace detail {
// Hides the event's argument types, so one Connection class serves every Event<Args...>.
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    Connection(Connection&& o) noexcept : _core(std::move(o._core)), _id(o._id) { o._id = 0; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _core = std::move(o._core);
            _id = o._id;
            o._id = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (_id == 0) return;
        if (auto core = _core.lock()) core->Disconnect(_id);
        _id = 0;
        _core.reset();
    }
    // Tells whether the link is held and the core alive; it stays true after Event::Clear, which
    // does not touch connections.
    bool connected() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::SignalCore> _core;
    std::uint64_t _id = 0;
};

}  // namespace Engine
