#pragma once
// Switches all UI input off and on through the input event system. Locks do not nest: any
// unlock lets touches through again for everybody.
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Kalvo::View {

class UILock {
public:
    explicit UILock(bool autolock = true);
    UILock(const UILock&) = delete;
    UILock& operator=(const UILock&) = delete;
    ~UILock() { Dispose(); }

    void Lock();
    void Unlock();
    // Unlocks once; later calls do nothing.
    void Dispose();
    bool isDisposed() const { return _isDisposed; }

private:
    static Engine::EventSystem* System();
    static Engine::Ref<Engine::EventSystem> eventSystem;
    bool _isDisposed = false;
};

}  // namespace Kalvo::View
