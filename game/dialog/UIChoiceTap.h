#pragma once
// The tap gesture: one button; a press before the countdown ends always succeeds. The button's
// first child is the fail icon.
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/dialog/UIChoiceGestureBase.h"

namespace Kalvo::View::DialogSystem {

class UIChoiceTap final : public UIChoiceGestureBase {
public:
    // Takes the option id (int).
    void Setup(const std::any& data) override;
    Engine::Button* TapButton() const { return _tapButton.get(); }

    void Fields(Engine::Visitor& v) override {
        v("_tapButton", _tapButton)("_anim", _anim)("_text", _text);
    }

    bool AnswerWithoutGesture(int side) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void MakeUnresponsive() override;
    void OnFailStarted() override;

private:
    void ShowFailIcon(bool shown);

    Engine::Ref<Engine::Button> _tapButton;
    int _choiceIndex = -1;
    Engine::Connection _click;
};

}  // namespace Kalvo::View::DialogSystem
