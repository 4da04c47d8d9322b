#pragma once
// The one-way swipe: a slider to drag to its end. Released short of it, the handle glides back
// and the hint (a ghost hand) plays again. A left slider runs from right to left.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/dialog/UIChoiceGestureBase.h"

namespace Kalvo::View::DialogSystem {

class UIChoiceSlider final : public UIChoiceGestureBase {
public:
    // Takes the option id (int).
    void Setup(const std::any& data) override;
    void Show() override;
    // Also forgets the option.
    void Hide() override;
    void SetFailed(int result) override;

    bool IsLeftSlider() const;
    void SetIsLeftSlider(bool left);
    Engine::Slider* Slider() const { return _slider.get(); }
    Engine::GameObject* Gost() const { return _gostObject.get(); }

    void OnPointerDown_UCall();
    void OnPointerUp_UCall();

    void Fields(Engine::Visitor& v) override {
        v("_anim", _anim)("_slider", _slider)("_gostObject", _gostObject)("_text", _text)(
            "_submitTreshold", _submitTreshold)("_submitFailedGoBackTime", _submitFailedGoBackTime)(
            "_arrowLeftSprite", _arrowLeftSprite);
    }

    bool AnswerWithoutGesture(int side) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void MakeUnresponsive() override;
    void AfterSequence() override;

private:
    Engine::Routine GlideAndRestore();
    void SetHint(bool on);
    Engine::Image* Arrow() const;
    void CaptureDesign();

    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::GameObject> _gostObject;
    float _submitTreshold = 1;
    float _submitFailedGoBackTime = 0.4f;
    int _choiceIndex = -1;
    bool _isFailByTimer = false;
    bool _wasPressed = false;
    bool _succeeded = false;
    bool _captured = false;
    std::string _arrowLeftSprite;
    Engine::Vector3 _restoreHandleScale{1, 1, 1};
    std::string _restoreArrowSprite;
    Engine::Connection _valueChanged;
};

}  // namespace Kalvo::View::DialogSystem
