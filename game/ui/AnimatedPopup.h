#pragma once
// An animated popup answering a result of its own type: it shows with its animation (touches
// locked meanwhile), waits until a subclass calls ClosePopup, waits a short delay and hides.
#include <memory>

#include "engine/async/Delay.h"
#include "engine/async/TaskCompletionSource.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/CanvasGroupLock.h"

namespace Kalvo::View {

template <class TResult>
class AnimatedPopup : public AnimatorUIPanel, public virtual IResultPanel<TResult> {
public:
    Engine::Task<TResult> GetResultAsync(Engine::CancellationToken token) override {
        auto tcs = std::make_shared<Engine::TaskCompletionSource<TResult>>();
        _tcs = tcs;
        Engine::CancellationRegistration registration =
            token.Register([tcs, self = Engine::Ref<AnimatedPopup>(this)] {
                tcs->TrySetCanceled();
                if (self && self->_tcs == tcs) self->_tcs.reset();
            });
        CanvasGroupLock lock = CanvasGroupLock::Lock(*this);
        co_await this->ShowAsync(token);
        lock.Unlock();
        TResult result = co_await tcs->Task();
        lock.Lock();
        co_await Engine::Delay(static_cast<int>(_setResultDelay * 1000), token);
        co_await this->HideAsync(token);
        lock.Dispose();
        co_return result;
    }

    // Completes the pending result and forgets it; nothing when none is pending.
    void ClosePopup(TResult result) {
        auto tcs = std::move(_tcs);
        _tcs.reset();
        if (tcs) tcs->TrySetResult(std::move(result));
    }

    void Fields(Engine::Visitor& v) override {
        AnimatorUIPanel::Fields(v);
        v("_setResultDelay", _setResultDelay);
    }

protected:
    float _setResultDelay = 0;

private:
    std::shared_ptr<Engine::TaskCompletionSource<TResult>> _tcs;
};

}  // namespace Kalvo::View
