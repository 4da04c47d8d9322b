#pragma once
// The narration line's panel: one bubble without a name, shown with the text, waiting for a tap
// on its continue button, then hidden; the panel switches itself off after the line.
#include <memory>
#include <string>
#include <tuple>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/dialog/DialogBubbleUIController.h"
#include "game/dialog/TapWait.h"
#include "game/story/IInkCommand.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class InkNaratorPanel final : public UIPanel, public virtual IResultPanel<std::any>, public Model::Ink::IAutoclick {
public:
    using Line = std::tuple<std::string, std::string, EBubbleMode>;  // caption (unused), text, mode

    void Setup(const std::any& data) override;
    Engine::Task<std::any> GetResultAsync(Engine::CancellationToken token) override;
    void DoClick() override;
    // Whether the next line was read in an earlier play (skipping passes it).
    void SetReadBefore(bool read) { _readBefore = read; }

    DialogBubbleUIController* Bubble() const { return _panel.get(); }

    void Fields(Engine::Visitor& v) override { v("_panel", _panel)("_buttonContinue", _buttonContinue); }

private:
    Engine::Ref<DialogBubbleUIController> _panel;
    Engine::Ref<Engine::Button> _buttonContinue;
    std::shared_ptr<TapWait> _tcs = std::make_shared<TapWait>();
    bool _readBefore = false;
    bool _inited = false;
    Engine::Connection _click;
};

}  // namespace Kalvo::View::DialogSystem
