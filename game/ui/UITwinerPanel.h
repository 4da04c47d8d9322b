/*
 * Declares a panel that keeps the state of one transition at a time in its fields. Update advances
 * it, so it runs only while the object is active.
 */
#pragma once
// A panel whose show and hide animate its twiner player's factor to 1 or 0 over a fixed time.
#include <memory>

#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UITwinerPlayer.h"

namespace Kalvo::View {

class UITwinerPanel : public UIPanel, public virtual IAsyncUIPanel {
public:
    // Show and Hide jump to the end factor without a transition.
    void Show() override;
    void Hide() override;
    void ManualSetProgress(float p);
    void SetPlayer(UITwinerPlayer* player) { _player = player; }
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;
    bool IsTransitioning() const { return _isTransitioning; }

    void Fields(Engine::Visitor& v) override { v("_player", _player)("_timeTransition", _timeTransition); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    using Pending = Engine::TaskCompletionSource<bool>;
    Engine::Task<> TransitionAsync(Engine::CancellationToken token);
    void EndTransition(bool cancelled);

    Engine::Ref<UITwinerPlayer> _player;
    // In seconds; zero or less completes on the first update.
    float _timeTransition = 1;
    // The time at which the transition ends, not the time left.
    float _timer = 0;
    bool _isReversed = false;
    bool _isTransitioning = false;
    // Shared with the cancellation callback, which compares it to tell whether its transition is
    // still current.
    std::shared_ptr<Pending> _awaiter;
    std::shared_ptr<Engine::CancellationRegistration> _ctr;
};

}  // namespace Kalvo::View
