/*
 * Turns a gesture choice into an option id through one of three widgets. Setup picks the widget
 * for the gesture and keeps it in _gesture; the result calls then show it and return its task. A
 * countdown that runs out goes to the same widget through SetFailed, so the caller waits on one
 * task for both endings. Hide drops the widget, and Setup has to run again before another result
 * can be asked for.
 */
#include "game/dialog/InkChoiceGesturePanel.h"

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/dialog/ReadingSettings.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(InkChoiceGesturePanel);

void InkChoiceGesturePanel::Awake() {
    // Inactive widgets too: whichever succeeds, the countdown can no longer run out.
    for (UIChoiceGestureBase* widget : gameObject().GetComponentsInChildren<UIChoiceGestureBase>(true))
        _successes.push_back(widget->OnSucces.Connect([this] {
            if (_timerPanel) _timerPanel->Hide();
        }));
}

void InkChoiceGesturePanel::Setup(const std::any& data) {
    const Context* context = std::any_cast<Context>(&data);
    if (!context) ThrowUnsupportedContext(data);
    if (_timerPanel) _timerPanel->Hide();
    const auto& [gesture, options] = *context;
    // Checks the index before reading an option: a two-way swipe needs two options, the other
    // gestures one, and fewer raise an error here.
    auto id = [&](std::size_t i) {
        if (i >= options.size()) throw Engine::ArgumentError("gesture choice without option " + std::to_string(i));
        return options[i].first;
    };
    switch (gesture) {
        case EGesture::Tap:
            _tap->Setup(id(0));
            _gesture = _tap.get();
            return;
        case EGesture::SwipeLeft:
        case EGesture::SwipeRight:
            // One slider serves both one-way swipes, so its direction is set anew each time before
            // its Setup.
            _sliderOne->SetIsLeftSlider(gesture == EGesture::SwipeLeft);
            _sliderOne->Setup(id(0));
            _gesture = _sliderOne.get();
            return;
        case EGesture::SwipeLeftRight:
            _sliderBi->Setup(UIChoiceSliderBidirectional::Context(id(0), id(1)));
            _gesture = _sliderBi.get();
            return;
    }
    throw Engine::NotImplementedError(std::to_string(static_cast<int>(gesture)));
}

Engine::Task<int> InkChoiceGesturePanel::GetResultAsync(Engine::CancellationToken token) {
    if (!_gesture) throw Engine::InvalidOperationError("InkChoiceGesturePanel: a result was asked for before Setup");
    // The qualified name calls UIPanel's own Show and skips any override in the widget.
    _gesture->UIPanel::Show();
    return _gesture->GetResultAsync(token);
}

Engine::Task<int> InkChoiceGesturePanel::GetResultWithTimerAsync(float time, int defaultResult,
                                                                 Engine::CancellationToken token) {
    gameObject().SetActive(true);
    // Without a timer panel the time and the default are ignored and the choice waits with no
    // limit.
    if (_timerPanel) {
        Engine::Ref<InkChoiceGesturePanel> self(this);
        _timerPanel->Setup(TimerUIPanel::Context(time, [self, defaultResult] {
            if (self) self->OnTimerExpired(defaultResult);
        }));
        _timerPanel->Show();
    }
    return GetResultAsync(token);
}

void InkChoiceGesturePanel::Update() {
    using Engine::Input;
    namespace Keys = Engine::Keys;
    const bool released = Input::GetPointerUp();
    if (!_gesture || !_gesture->IsPending() || !Reading::Now().settings.easyGestures) return;
    if (Input::GetKeyDown(Keys::Left)) _gesture->AnswerWithoutGesture(-1);
    else if (Input::GetKeyDown(Keys::Right)) _gesture->AnswerWithoutGesture(1);
    else if (Input::GetKeyDown(Keys::Return) || Input::GetKeyDown(Keys::Space)) _gesture->AnswerWithoutGesture(0);
    else if (released && _gesture.get() != _tap.get()) {  // the tap widget takes its tap itself
        const auto* rt = GetComponent<Engine::RectTransform>();
        const float middle = rt ? rt->screenRect().x + rt->screenRect().w / 2 : 0;
        // Only the two-way swipe needs a side. With a rect at x 100 and 400 wide the middle is
        // 300, so a release at 250 gives -1 and one at exactly 300 gives 1.
        const int side = _gesture.get() == _sliderBi.get() ? (Input::pointerPosition().x < middle ? -1 : 1) : 0;
        _gesture->AnswerWithoutGesture(side);
    }
}

void InkChoiceGesturePanel::OnTimerExpired(int failedChoiceIndex) {
    if (_timerPanel) _timerPanel->Hide();
    // After Hide there is no current widget, and a late expiry answers nothing.
    if (_gesture) _gesture->SetFailed(failedChoiceIndex);
}

void InkChoiceGesturePanel::Hide() {
    gameObject().SetActive(false);
    if (_timerPanel) _timerPanel->Hide();
    if (_gesture) _gesture->Hide();
    _gesture = nullptr;
}

}  // namespace Kalvo::View::DialogSystem
