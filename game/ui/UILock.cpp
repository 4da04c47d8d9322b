/*
 * Disables the event system to lock and enables it to unlock, through one reference shared by all
 * instances. The constructor locks unless told otherwise, and destruction disposes, so a scope can
 * bound a lock.
 */
#include "game/ui/UILock.h"

#include "game/core/CLog.h"

namespace Kalvo::View {

Engine::Ref<Engine::EventSystem> UILock::eventSystem;

Engine::EventSystem* UILock::System() {
    // Cached on first use; looked up again only once the cached one is gone.
    if (!eventSystem) eventSystem = Engine::EventSystem::current();
    return eventSystem.get();
}

UILock::UILock(bool autolock) {
    System();
    if (autolock) Lock();
}

void UILock::Lock() {
    Engine::EventSystem* es = System();
    if (!es) {
        CLog::Error("Current EventSystem is null");
        return;
    }
    es->SetEnabled(false);
}

void UILock::Unlock() {
    Engine::EventSystem* es = System();
    if (!es) {
        CLog::Error("Current EventSystem is null");
        return;
    }
    es->SetEnabled(true);
}

void UILock::Dispose() {
    // Keeps the destructor from unlocking again after an explicit Dispose, which could end a lock
    // taken elsewhere since.
    if (_isDisposed) return;
    _isDisposed = true;
    Unlock();
}

}  // namespace Kalvo::View
