#pragma once
// Base of the gesture widgets (tap, one-way and two-way swipe): the pending result, the success
// event the panel stops its countdown on, and the success and fail sequences they share: a
// trigger on the widget's animation, the result text, and the answer once the animation is over.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/async/Event.h"
#include "engine/async/Routine.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/InternedString.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class UIChoiceGestureBase : public UIPanel, public virtual IResultPanel<int> {
public:
    static constexpr const char* kTextTap = "Tap";
    static constexpr const char* kTextSwipeLeft = "Swipe Left";
    static constexpr const char* kTextSwipeRight = "Swipe Right";
    static constexpr const char* kTextSwipeLeftOrRight = "Swipe Left Or Right";
    static constexpr const char* kTextSuccess = "<color=#e9d384>Success!";
    static constexpr const char* kTextFail = "<color=#d15748>Fail!";
    static inline const std::int32_t HashIsGostOn = Engine::InternId("isGostOn");
    static inline const std::int32_t HashOnSuccess = Engine::InternId("onSuccess");
    static inline const std::int32_t HashOnFail = Engine::InternId("onFail");

    // A fresh pending result. A later cancellation does not reach it: a gesture or the countdown
    // ends the choice.
    Engine::Task<int> GetResultAsync(Engine::CancellationToken token) override;
    // A completion while none is pending is ignored.
    void SetResult(int result);
    // The countdown ran out: the widget's fail sequence, then `result`.
    virtual void SetFailed(int result);
    void TriggerSucces() { OnSucces(); }
    bool IsPending() const { return _tcs != nullptr; }
    // For players who cannot swipe: succeeds as the gesture toward `side` (-1 left, 1 right, 0 the
    // widget's only direction) would; false when that answers nothing here.
    virtual bool AnswerWithoutGesture(int side) = 0;
    Engine::Text* Prompt() const { return _text.get(); }

    Engine::Event<> OnSucces;

protected:
    // The widget stops answering touches, for the success or the fail sequence.
    virtual void MakeUnresponsive() = 0;
    // Right after the success or fail animation, before the answer.
    virtual void AfterSequence() {}
    virtual void OnFailStarted() {}
    void StartSuccess(int result);

    Engine::Ref<Engine::Animator> _anim;
    Engine::Ref<Engine::Text> _text;

private:
    Engine::Routine Sequence(bool success, int result);

    std::shared_ptr<Engine::TaskCompletionSource<int>> _tcs;
};

}  // namespace Kalvo::View::DialogSystem
