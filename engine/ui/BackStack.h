#pragma once
// What Escape goes back from. An open panel pushes a step for as long as it is open, the newest on
// top; Escape takes the top step only, once per press, wherever the panels are updated. A screen's
// standing step (the in-game menu's) is pushed under all the others.
#include <cstdint>
#include <functional>

namespace Engine {

class BackStack {
public:
    // Removes its step when it goes.
    class Entry {
    public:
        Entry() = default;
        explicit Entry(std::uint64_t id) : _id(id) {}
        Entry(Entry&& o) noexcept : _id(o._id) { o._id = 0; }
        Entry& operator=(Entry&& o) noexcept;
        ~Entry() { Pop(); }
        void Pop();
        explicit operator bool() const { return _id != 0; }

    private:
        std::uint64_t _id = 0;
    };

    static Entry Push(std::function<void()> back, bool under = false);
    // Takes the top step; false when there is none.
    static bool Back();
    static bool Empty();
};

}  // namespace Engine
