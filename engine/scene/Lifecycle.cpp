/*
 * Runs component hooks and keeps the lists that decide what starts, updates and is destroyed.
 * Enabling puts a component on the start list or, once it has started, on the update list;
 * RunStart carries it from the first to the second, which the update phases walk. A component
 * stores its index in each list, so removal only empties its slot. Hooks can destroy the very
 * things being worked on, so Refs are held across them and state is checked again afterwards.
 */
#include "engine/scene/Lifecycle.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

struct State {
    std::vector<Component*> updates;  // started, enabled and active; nullptr = removed
    std::size_t holes = 0;
    // Number of update phases now running. Compact does nothing while it is above zero, since
    // moving entries would make the loop skip some.
    int iterating = 0;
    std::vector<Component*> pendingStart;
    // Slots instead of pointers: something deleted before the queue runs leaves an empty slot, not
    // a dangling pointer.
    std::vector<std::shared_ptr<ObjectSlot>> destroyQueue;
    // A count rather than a flag, so nested Suspend objects work and hooks return only when the
    // last one ends.
    int suspended = 0;
};

State& S() {
    static State& s = *new State;  // outlives every scene
    return s;
}

void Report(Component& c, const char* hook, const std::string& what) {
    Log::Write(LogLevel::Error, c.typeName() + "." + hook + " on '" + c.gameObject().name() + "' failed: " + what,
               &c.gameObject());
}

// A hook's exception is logged and stops here, so the hooks of other components still run.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        Report(c, hook, ExceptionText(std::current_exception()));
    }
}

// Runs one update phase over the components listed when it began. A failure is reported only while
// its component is still listed: one destroyed by its own hook has nothing left to name.
template <class F>
void ForEachUpdating(const char* hook, F&& run) {
    State& s = S();
    ++s.iterating;
    // Components added while iterating wait for the next frame.
    const std::size_t n = s.updates.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each round, because a hook may add components and make the vector
        // reallocate.
        Component* c = s.updates[i];
        if (!c) continue;
        try {
            run(*c);
        } catch (...) {
            if (s.updates[i] == c) Report(*c, hook, ExceptionText(std::current_exception()));
        }
    }
    --s.iterating;
}

}  // namespace

void Lifecycle::AddUpdate(Component& c) {
    if (c._updateIndex >= 0) return;
    c._updateIndex = static_cast<std::int32_t>(S().updates.size());
    S().updates.push_back(&c);
}

void Lifecycle::RemoveUpdate(Component& c) {
    if (c._updateIndex < 0) return;
    // The slot is emptied, not erased: erasing would shift later entries and break the indexes
    // their components hold.
    S().updates[c._updateIndex] = nullptr;
    c._updateIndex = -1;
    ++S().holes;
}

void Lifecycle::AddStart(Component& c) {
    if (c._startIndex >= 0) return;
    c._startIndex = static_cast<std::int32_t>(S().pendingStart.size());
    S().pendingStart.push_back(&c);
}

void Lifecycle::RemoveStart(Component& c) {
    if (c._startIndex < 0) return;
    S().pendingStart[c._startIndex] = nullptr;
    c._startIndex = -1;
}

void Lifecycle::Compact() {
    State& s = S();
    // Closes the gaps in place and keeps the order: [A, nullptr, B] becomes [A, B], and B's index
    // goes from 2 to 1. The write position never passes the read position, so no unread entry is
    // overwritten.
    if (s.holes == 0 || s.iterating) return;
    std::size_t out = 0;
    for (Component* c : s.updates) {
        if (!c) continue;
        c->_updateIndex = static_cast<std::int32_t>(out);
        s.updates[out++] = c;
    }
    s.updates.resize(out);
    s.holes = 0;
}

void Lifecycle::Enable(Component& c) {
    // The flag and the list entry are set before OnEnable, so a hook that disables its own
    // component again finds it listed and Disable can undo both.
    c._enabledActive = true;
    if (c._started) AddUpdate(c);
    else AddStart(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    // Cleared before OnDisable runs, so a change made inside that hook does not disable the
    // component a second time.
    c._enabledActive = false;
    RemoveUpdate(c);
    RemoveStart(c);
    if (c._routineCount > 0) RoutineScheduler::StopAll(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// Awake (first time) and OnEnable for the components of an object that is active in the hierarchy.
void Lifecycle::ActivateComponents(GameObject& o) {
    Ref<GameObject> alive(o);
    // The count is read again each round, so components added by a hook are reached too; those
    // that already got their hooks are passed over by the _awoken and _enabledActive checks.
    for (std::size_t i = 0; alive && i < o.componentCount(); ++i) {
        Component& c = o.GetComponentAt(i);
        Ref<Component> comp(c);
        if (!o.activeInHierarchy()) return;
        if (c._destroyed) continue;
        if (!c._awoken) {
            // Set before the call, so an Awake that leads back here does not run twice.
            c._awoken = true;
            Guarded(c, "Awake", [&] { c.Awake(); });
        }
        // Awake may have destroyed the object or component, switched either off, or already caused
        // the enable, so every condition is tested after it.
        if (alive && comp && o.activeInHierarchy() && c._enabled && !c._enabledActive && !c._destroyed) Enable(c);
    }
}

void Lifecycle::DeactivateComponents(GameObject& o) {
    Ref<GameObject> alive(o);
    for (std::size_t i = 0; alive && i < o.componentCount(); ++i) {
        Component& c = o.GetComponentAt(i);
        if (c._enabledActive) Disable(c);
        else if (c._routineCount > 0) RoutineScheduler::StopAll(c);  // started in Awake, never enabled
    }
}

namespace {

void CollectTree(GameObject& o, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(o);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i) CollectTree(o.transform().GetChild(i)->gameObject(), out);
}

}  // namespace

// Changes flags only and lists the objects whose flag flipped; hooks run later, when the whole
// tree is consistent. If a parent is switched off, a child that was already off itself lands in
// neither list. An object being destroyed counts as inactive whatever its own flag says.
void Lifecycle::RecomputeFlags(GameObject& o, bool parentActive, std::vector<Ref<GameObject>>& became,
                    std::vector<Ref<GameObject>>& lost) {
    const bool now = parentActive && o.activeSelf() && !o._destroying;
    if (now != o._activeInHierarchy) {
        o._activeInHierarchy = now;
        (now ? became : lost).emplace_back(o);
    }
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        RecomputeFlags(o.transform().GetChild(i)->gameObject(), now, became, lost);
}

namespace {

bool ParentActive(const GameObject& o) {
    const Transform* p = o.transform().parent();
    return p ? p->gameObject().activeInHierarchy() : true;
}

}  // namespace

Lifecycle::Suspend::Suspend() { ++S().suspended; }
Lifecycle::Suspend::~Suspend() { --S().suspended; }

void Lifecycle::ComponentAdded(Component& c) {
    // On an inactive object the component stays without Awake until ActivateComponents reaches it.
    if (S().suspended || !c.gameObject().activeInHierarchy()) return;
    Ref<Component> alive(c);
    c._awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (alive && c.gameObject().activeInHierarchy() && c._enabled && !c._enabledActive && !c._destroyed) Enable(c);
}

void Lifecycle::ComponentEnabledChanged(Component& c) {
    if (c._destroyed || S().suspended) return;
    if (c._enabled) {
        if (c.gameObject().activeInHierarchy() && !c._enabledActive) {
            if (!c._awoken) {
                c._awoken = true;
                Guarded(c, "Awake", [&] { c.Awake(); });
            }
            if (c._enabled && !c._enabledActive && c.gameObject().activeInHierarchy()) Enable(c);
        }
    } else if (c._enabledActive) {
        Disable(c);
    } else if (c._routineCount > 0) {
        RoutineScheduler::StopAll(c);  // disabled in its own Awake after starting routines
    }
}

void Lifecycle::RefreshHierarchy(GameObject& root) {
    std::vector<Ref<GameObject>> became, lost;
    RecomputeFlags(root, ParentActive(root), became, lost);
    // Flags are kept right even while suspended; only the hooks are left out.
    if (S().suspended) return;
    // Children go dark before their parents; activation runs parents first.
    for (auto it = lost.rbegin(); it != lost.rend(); ++it)
        if (*it) DeactivateComponents(**it);
    // An earlier hook in this pass may have switched the object off again or destroyed it, hence
    // the second check.
    for (auto& o : became)
        if (o && o->activeInHierarchy()) ActivateComponents(*o);
}

void Lifecycle::ActivateLoaded(GameObject& root) {
    // Parents come before children in this list, so ParentActive below reads a parent flag that is
    // already up to date.
    std::vector<Ref<GameObject>> tree;
    CollectTree(root, tree);
    // Flags first, so every Awake sees the final activeInHierarchy of the whole tree.
    for (auto& o : tree) o->_activeInHierarchy = o->activeSelf() && ParentActive(*o);
    for (auto& o : tree)
        if (o && o->activeInHierarchy()) ActivateComponents(*o);
}

void Lifecycle::QueueDestroy(Object& o) {
    // A second request is ignored, so an object is queued once at most.
    if (o._destroyPending) return;
    o._destroyPending = true;
    S().destroyQueue.push_back(o.WeakSlot());
}

void Lifecycle::DestroyNow(GameObject& root) {
    if (root._destroying) return;
    std::vector<Ref<GameObject>> tree;
    CollectTree(root, tree);
    // The whole tree is marked before any hook runs. A hook that destroys one of these objects
    // again then returns at once, and RecomputeFlags cannot make them active.
    for (auto& o : tree) {
        o->_destroying = true;
        o->_destroyPending = true;
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (!*it) continue;
        GameObject& o = **it;
        o._activeInHierarchy = false;
        DeactivateComponents(o);
    }
    // OnDestroy runs only after the whole tree has been disabled, children before parents, and
    // only for components that had their Awake.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (std::size_t i = 0; *it && i < (*it)->componentCount(); ++i) {
            Component& c = (*it)->GetComponentAt(i);
            if (c._destroyed) continue;
            c._destroyed = true;
            if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    if (!tree.front()) return;
    // Detach hands over ownership of the root; deleting it takes the children along, since their
    // parents' transforms own them.
    std::unique_ptr<GameObject> owned = root._transform.Detach();
    owned.reset();
}

void Lifecycle::DestroyNow(Component& c) {
    if (c._destroyed) return;
    Ref<Component> alive(c);
    c._destroyed = true;
    c._destroyPending = true;
    if (c._enabledActive) Disable(c);
    if (alive && c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (!alive) return;
    GameObject& o = c.gameObject();
    if (o._destroying) return;  // goes with its object
    // Looked up by address only now, because the hooks above may have added or removed components
    // and shifted positions.
    for (auto it = o._components.begin(); it != o._components.end(); ++it) {
        if (it->get() != &c) continue;
        // Moved out before the erase, so the destructor runs when the list no longer holds the
        // component.
        std::unique_ptr<Component> owned = std::move(*it);
        o._components.erase(it);
        owned.reset();
        return;
    }
}

void Lifecycle::Forget(Component& c) {
    RemoveUpdate(c);
    RemoveStart(c);
    if (c._routineCount > 0) RoutineScheduler::StopAll(c);
}

void Lifecycle::RunStart() {
    State& s = S();
    // Starts may enable more components; those start in this same pass.
    for (std::size_t i = 0; i < s.pendingStart.size(); ++i) {
        Component* c = s.pendingStart[i];
        if (!c) continue;
        // Slot, index and _started are settled before Start runs. A component that disables and
        // enables itself inside Start therefore goes to the update list and is not started again.
        s.pendingStart[i] = nullptr;
        c->_startIndex = -1;
        c->_started = true;
        Ref<Component> alive(c);
        Guarded(*c, "Start", [&] { c->Start(); });
        if (alive && c->_enabledActive) AddUpdate(*c);
    }
    // Every slot is nullptr by now, so no component keeps an index into the cleared list.
    s.pendingStart.clear();
}

void Lifecycle::RunUpdate() {
    ForEachUpdating("Update", [](Component& c) { c.Update(); });
}

void Lifecycle::RunLateUpdate() {
    ForEachUpdating("LateUpdate", [](Component& c) { c.LateUpdate(); });
    Compact();
}

void Lifecycle::RunDestroyQueue() {
    State& s = S();
    // Hooks may queue more while a batch runs; the loop repeats until nothing is left, so those go
    // in the same call.
    while (!s.destroyQueue.empty()) {
        auto batch = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& slot : batch) {
            Object* target = slot->target;
            // Already gone, for example a queued child whose parent was destroyed earlier in the
            // batch.
            if (!target) continue;
            if (auto* o = dynamic_cast<GameObject*>(target)) DestroyNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target)) DestroyNow(*c);
        }
    }
    Compact();
}

std::size_t Lifecycle::updateCount() { return S().updates.size() - S().holes; }

// Drops all lists without running hooks. Indexes go back to -1 first; otherwise a later Forget
// would write into the emptied vectors.
void Lifecycle::Clear() {
    State& s = S();
    for (Component* c : s.updates)
        if (c) c->_updateIndex = -1;
    for (Component* c : s.pendingStart)
        if (c) c->_startIndex = -1;
    s.updates.clear();
    s.pendingStart.clear();
    s.destroyQueue.clear();
    s.holes = 0;
}

}  // namespace Engine
