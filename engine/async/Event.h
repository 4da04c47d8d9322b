#pragma once
// A multicast event: handlers connect and get a scoped Connection. Invoking calls the handlers
// connected when the invocation began, in connection order; handlers disconnected meanwhile are
// skipped; handlers connected meanwhile wait for the next invocation. Destroying the event during
// an invocation is safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/Connection.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Connect(Handler handler) {
        const std::uint64_t id = _core->nextId++;
        _core->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Connection(_core, id);
    }

    void Invoke(Args... args) const {
        auto core = _core;  // keeps the slots alive if a handler destroys the event
        const std::size_t count = core->slots.size();
        ++core->invoking;
        for (std::size_t i = 0; i < count && i < core->slots.size(); ++i) {
            std::shared_ptr<Handler> h = core->slots[i].handler;
            if (h) (*h)(args...);
        }
        if (--core->invoking == 0) core->Compact();
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool empty() const { return connectionCount() == 0; }
    std::size_t connectionCount() const {
        std::size_t n = 0;
        for (const auto& s : _core->slots) n += s.handler ? 1 : 0;
        return n;
    }
    // Disconnects every handler.
    void Clear() {
        for (auto& s : _core->slots) s.handler.reset();
        _core->Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;  // nullptr once disconnected
    };
    struct Core : detail::SignalCore {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        int invoking = 0;
        void Disconnect(std::uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.handler.reset();
            Compact();
        }
        void Compact() {
            if (invoking) return;
            std::erase_if(slots, [](const Slot& s) { return !s.handler; });
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace Engine
