#pragma once
// The two-way swipe: a drag area over two sliders that run from the centre outwards, one to each
// side. The first drag picks the slider of its direction and moves its handle at once; the end
// of either answers that side's option; a release short of it glides back.
#include <string>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "game/dialog/UIChoiceGestureBase.h"

namespace Kalvo::View::DialogSystem {

class UIChoiceSliderBidirectional final : public UIChoiceGestureBase,
                                          public Engine::IPointerDownHandler,
                                          public Engine::IDragHandler,
                                          public Engine::IPointerUpHandler {
public:
    using Context = std::pair<int, int>;  // (left option id, right option id)

    void Setup(const std::any& data) override;

    bool IsDragAreaIconVisible() const { return _dragAreaCanvasGroup && _dragAreaCanvasGroup->alpha > 0; }
    void SetIsDragAreaIconVisible(bool visible);
    void SetIsGostVisible(bool visible);
    bool Interactable() const { return _dragAreaCanvasGroup && _dragAreaCanvasGroup->interactable; }
    void SetInteractable(bool interactable);
    Engine::Slider* SliderLeft() const { return _sliderLeft.get(); }
    Engine::Slider* SliderRight() const { return _sliderRight.get(); }
    // 0 none, 1 left, 2 right; another mode fails with "wha: <mode>".
    void SelectSlider(int mode);
    void SetFailed(int result) override;

    void OnAreaDrag_UCall(Engine::PointerEventData& e);
    void OnPointerUp_UCall(Engine::PointerEventData& e);
    // Taking the press is what brings the release here.
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData& e) override { OnAreaDrag_UCall(e); }
    void OnPointerUp(Engine::PointerEventData& e) override { OnPointerUp_UCall(e); }

    void Fields(Engine::Visitor& v) override {
        v("_anim", _anim)("_dragAreaCanvasGroup", _dragAreaCanvasGroup)("_sliderLeft", _sliderLeft)(
            "_sliderRight", _sliderRight)("_gostObject", _gostObject)("_text", _text)(
            "_submitFailedGoBackTime", _submitFailedGoBackTime);
    }

    bool AnswerWithoutGesture(int side) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void MakeUnresponsive() override;

private:
    Engine::Routine GlideAndRestore(Engine::Ref<Engine::Slider> slider);
    void OnValue(bool right, float value);

    Engine::Ref<Engine::CanvasGroup> _dragAreaCanvasGroup;
    Engine::Ref<Engine::Slider> _sliderLeft, _sliderRight;
    Engine::Ref<Engine::GameObject> _gostObject;
    float _submitFailedGoBackTime = 0.4f;
    std::string _restoreArrowSprite;
    int _leftChoiceIndex = -1, _rightChoiceIndex = -1;
    bool _done = false;  // succeeded, or failed by the countdown
    Engine::Connection _leftChanged, _rightChanged;
};

}  // namespace Kalvo::View::DialogSystem
