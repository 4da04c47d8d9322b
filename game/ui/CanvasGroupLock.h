#pragma once
// Takes an element's touches away for a while: saves its canvas group's interactable and
// blocks-raycasts flags, clears both, and puts the saved ones back on Unlock or Dispose.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Kalvo::View {

class CanvasGroupLock {
public:
    // Adds a canvas group to `obj` when it has none.
    static CanvasGroupLock Lock(Engine::GameObject& obj);
    static CanvasGroupLock Lock(Engine::Component& component);

    CanvasGroupLock(CanvasGroupLock&& other) noexcept;
    CanvasGroupLock& operator=(CanvasGroupLock&& other) noexcept;
    CanvasGroupLock(const CanvasGroupLock&) = delete;
    CanvasGroupLock& operator=(const CanvasGroupLock&) = delete;
    ~CanvasGroupLock() { Dispose(); }

    void Lock();
    void Unlock();
    // Restores the saved flags once.
    void Dispose();
    std::string ToString() const;

private:
    struct State {
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    explicit CanvasGroupLock(Engine::CanvasGroup& group);

    Engine::Ref<Engine::CanvasGroup> cg;
    State state;
    bool disposed = false;
};

}  // namespace Kalvo::View
