#pragma once
// The confirmation before leaving the game: exit and cancel each raise their event.
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class ExitAppPanel : public UIPanel {
public:
    Engine::Event<> OnExitClicked, OnCancelClicked;
    void Fields(Engine::Visitor& v) override { v("_btExit", _btExit)("_btCancel", _btCancel); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _btExit, _btCancel;
    Engine::Connection _exit, _cancel;
};

}  // namespace Kalvo::View
