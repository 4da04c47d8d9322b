#pragma once
// The gesture choice: picks the tap, one-way or two-way swipe widget for the gesture, runs the
// countdown and answers the option the gesture selects, or the default one after the widget's
// fail sequence when the countdown runs out. A success stops the countdown at once.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/dialog/TimerUIPanel.h"
#include "game/dialog/UIChoiceGestureBase.h"
#include "game/dialog/UIChoiceSlider.h"
#include "game/dialog/UIChoiceSliderBidirectional.h"
#include "game/dialog/UIChoiceTap.h"
#include "game/story/EGesture.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class InkChoiceGesturePanel final : public UIPanel, public virtual IResultTimerPanel<int> {
public:
    using EGesture = Model::Ink::EGesture;
    using Options = std::vector<std::pair<int, std::string>>;
    using Context = std::pair<EGesture, Options>;

    void Setup(const std::any& data) override;
    Engine::Task<int> GetResultAsync(Engine::CancellationToken token) override;
    Engine::Task<int> GetResultWithTimerAsync(float time, int defaultResult, Engine::CancellationToken token) override;
    void Hide() override;

    UIChoiceGestureBase* Current() const { return _gesture.get(); }
    UIChoiceTap* Tap() const { return _tap.get(); }
    UIChoiceSlider* SliderOne() const { return _sliderOne.get(); }
    UIChoiceSliderBidirectional* SliderBi() const { return _sliderBi.get(); }
    TimerUIPanel* Timer() const { return _timerPanel.get(); }

    void Fields(Engine::Visitor& v) override {
        v("_tap", _tap)("_sliderOne", _sliderOne)("_sliderBi", _sliderBi)("_timerPanel", _timerPanel);
    }

protected:
    void Awake() override;
    // With easy gestures: the arrows (or a tap on that half of the screen) answer a two-way swipe,
    // Enter, Space or any arrow toward it a one-way swipe, and a tap anywhere a one-way swipe.
    void Update() override;

private:
    void OnTimerExpired(int failedChoiceIndex);

    Engine::Ref<UIChoiceTap> _tap;
    Engine::Ref<UIChoiceSlider> _sliderOne;
    Engine::Ref<UIChoiceSliderBidirectional> _sliderBi;
    Engine::Ref<TimerUIPanel> _timerPanel;
    Engine::Ref<UIChoiceGestureBase> _gesture;
    std::vector<Engine::Connection> _successes;
};

}  // namespace Kalvo::View::DialogSystem
