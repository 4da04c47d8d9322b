#pragma once
// A panel whose show and hide are played by its animation state machine ("show" / "hide"
// triggers) and can be awaited; the end of the animation releases a semaphore the caller waits on.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/async/Event.h"
#include "engine/async/SemaphoreSlim.h"
#include "engine/scene/Ref.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class AnimatorUIPanel : public UIPanel, public virtual IAsyncUIPanel {
public:
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;

    bool IsAnimating() const { return _isAnimating; }
    Engine::Animator* Animator() const { return _anim.get(); }
    void SetTargetAnimator(Engine::Animator* anim);

    Engine::Event<> OnWillShow;
    Engine::Event<> OnWillHide;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> AnimateAsync(bool show, Engine::CancellationToken token);
    Engine::Routine Animate(bool show, std::shared_ptr<Engine::SemaphoreSlim> semaphore);
    void EndWait();

    std::shared_ptr<Engine::SemaphoreSlim> _semaphore = std::make_shared<Engine::SemaphoreSlim>(0, 1);
    Engine::Ref<Engine::Animator> _anim;
    bool _isAnimating = false;
};

}  // namespace Kalvo::View
