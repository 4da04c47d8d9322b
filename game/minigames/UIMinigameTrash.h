#pragma once
// The trash minigame's panel: one large tap button that raises OnTap, and a count of the loads
// thrown out so far.
#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIMinigameTrash final : public UIPanel {
public:
    Engine::Event<> OnTap;

    void OnTapped() { OnTap.Invoke(); }
    // "done / total" on the counter and the share done on the bar.
    void SetProgress(int done, int total);
    Engine::Button* tapButton() const { return _tapButton.get(); }

    void Fields(Engine::Visitor& v) override {
        v("_tapButton", _tapButton)("_progressLabel", _progressLabel)("_progressFill", _progressFill);
    }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _tapButton;
    Engine::Ref<Engine::Text> _progressLabel;
    Engine::Ref<Engine::Image> _progressFill;
    Engine::Connection _pressed;
};

}  // namespace Kalvo::View
