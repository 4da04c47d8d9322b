#include "game/dialog/BubbleLine.h"

#include "game/ui/CanvasGroupLock.h"

namespace Kalvo::View::DialogSystem {

Engine::Task<> PlayBubbleLineAsync(Engine::Ref<DialogBubbleUIController> bubble, Engine::GameObject& touchTarget,
                                   Engine::Task<> tapped, Engine::CancellationToken token) {
    CanvasGroupLock lock = CanvasGroupLock::Lock(touchTarget);
    co_await bubble->ShowAsync(token);
    lock.Unlock();
    co_await tapped;
    lock.Lock();
    if (bubble) co_await bubble->HideAsync(token);
}

}  // namespace Kalvo::View::DialogSystem
