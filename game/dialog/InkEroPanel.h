#pragma once
// The full-screen illustrated card: while it is open, the lines' texts are shown on it and each
// waits for a tap on the card. The card command shows and hides it; the panel never does.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialog/TapWait.h"
#include "game/story/IInkCommand.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::DialogSystem {

class InkEroPanel final : public UIPanel, public virtual IResultPanel<std::any>, public Model::Ink::IAutoclick {
public:
    // A std::string, or a (caption, text) std::pair of strings whose caption is not shown.
    void Setup(const std::any& data) override;
    Engine::Task<std::any> GetResultAsync(Engine::CancellationToken token) override;
    void DoClick() override;

    void Fields(Engine::Visitor& v) override {
        v("_speed", _speed)("_text", _text)("_buttonContinue", _buttonContinue)("_yOffset", _yOffset);
    }

protected:
    void Awake() override;

private:
    float _speed = 1;
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Button> _buttonContinue;
    float _yOffset = 0;
    TapWait _tcs;
    Engine::Connection _click;
};

}  // namespace Kalvo::View::DialogSystem
