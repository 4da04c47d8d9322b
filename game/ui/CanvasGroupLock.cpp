/*
 * Blocks input on a canvas group by clearing two flags, and restores the values saved at
 * construction. Lock and Unlock may alternate on one object, as the state is saved only once; the
 * group is held by a Ref and checked before each use.
 */
#include "game/ui/CanvasGroupLock.h"

#include "engine/scene/GameObject.h"

namespace Kalvo::View {

CanvasGroupLock CanvasGroupLock::Lock(Engine::GameObject& obj) {
    Engine::CanvasGroup* group = obj.GetComponent<Engine::CanvasGroup>();
    if (!group) group = &obj.AddComponent<Engine::CanvasGroup>();
    return CanvasGroupLock(*group);
}

CanvasGroupLock CanvasGroupLock::Lock(Engine::Component& component) { return Lock(component.gameObject()); }

CanvasGroupLock::CanvasGroupLock(Engine::CanvasGroup& group) : cg(&group) {
    // A second lock on the same group saves the already cleared flags (false, false), so nested
    // locks must end in reverse order for the original values to return.
    state = {group.interactable, group.blocksRaycasts};
    Lock();
}

CanvasGroupLock::CanvasGroupLock(CanvasGroupLock&& other) noexcept
    : cg(other.cg), state(other.state), disposed(other.disposed) {
    // The source must not restore the flags in its destructor while the new owner still holds the
    // lock.
    other.disposed = true;
}

CanvasGroupLock& CanvasGroupLock::operator=(CanvasGroupLock&& other) noexcept {
    if (this != &other) {
        Dispose();
        cg = other.cg;
        state = other.state;
        disposed = other.disposed;
        other.disposed = true;
    }
    return *this;
}

void CanvasGroupLock::Lock() {
    if (Engine::CanvasGroup* g = cg.get()) {
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void CanvasGroupLock::Unlock() {
    if (Engine::CanvasGroup* g = cg.get()) {
        g->interactable = state.interactable;
        g->blocksRaycasts = state.blocksRaycasts;
    }
}

void CanvasGroupLock::Dispose() {
    if (disposed) return;
    disposed = true;
    Unlock();
}

std::string CanvasGroupLock::ToString() const {
    const Engine::CanvasGroup* g = cg.get();
    return std::string("UILock On = ") + (g && !g->interactable ? "True" : "False");
}

}  // namespace Kalvo::View
