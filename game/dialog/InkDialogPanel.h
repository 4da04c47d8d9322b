#pragma once
// A speech line's panel: selects the normal bubble or the bust bubble, shows it with the line,
// waits for a tap on the full-area continue button and hides it again. Taps while the bubble is
// still appearing or already leaving are swallowed.
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/dialog/DialogBubbleUIController.h"
#include "game/story/IInkCommand.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class InkDialogPanel final : public UIPanel, public virtual IResultPanel<std::any>, public Model::Ink::IAutoclick {
public:
    // A bool (the speaker is shown as a bust) selects the bubble; anything else goes to the active
    // bubble's Setup (an EBubbleMode or a (caption, message) pair).
    void Setup(const std::any& data) override;
    // Completes with no value on the tap.
    Engine::Task<std::any> GetResultAsync(Engine::CancellationToken token) override;
    void SetButtonContinueEnabled(bool enabled);
    // Whether the next line was read in an earlier play (skipping passes it).
    void SetReadBefore(bool read) { _readBefore = read; }
    void DoClick() override;

    DialogBubbleUIController* Active() const { return active.get(); }
    Engine::Button* ButtonContinue() const { return _buttonContinue.get(); }

    void Fields(Engine::Visitor& v) override {
        v("_dialogNormal", _dialogNormal)("_dialogBust", _dialogBust)("_buttonContinue", _buttonContinue);
    }

private:
    Engine::Ref<DialogBubbleUIController> _dialogNormal, _dialogBust, active;
    Engine::Ref<Engine::Button> _buttonContinue;
    bool _readBefore = false;
};

}  // namespace Kalvo::View::DialogSystem
