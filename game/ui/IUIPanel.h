#pragma once
// The panel contracts: every screen element can be shown, hidden and set up with an untyped
// context; some do it asynchronously, some answer a result.
#include <any>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Kalvo::View {

class IUIPanel {
public:
    virtual ~IUIPanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The accepted kinds of `context` are the panel's own; others fail with NotImplementedError.
    virtual void Setup(const std::any& context) = 0;
};

class IAsyncUIPanel : public virtual IUIPanel {
public:
    virtual Engine::Task<> ShowAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<> HideAsync(Engine::CancellationToken token) = 0;
};

template <class TResult>
class IResultPanel : public virtual IUIPanel {
public:
    virtual Engine::Task<TResult> GetResultAsync(Engine::CancellationToken token) = 0;
};

// Answers `defaultResult` when `time` seconds run out first.
template <class TResult>
class IResultTimerPanel : public IResultPanel<TResult> {
public:
    virtual Engine::Task<TResult> GetResultWithTimerAsync(float time, TResult defaultResult,
                                                          Engine::CancellationToken token) = 0;
};

}  // namespace Kalvo::View
