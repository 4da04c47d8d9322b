#pragma once
// A popup that shows itself, waits for one of its buttons (left, right, close), lets the press
// play for 300 ms, hides and answers the button.
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "game/ui/EPopupButtons.h"
#include "game/ui/PopupResult.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class PopupPanel : public UIPanel, public virtual IResultPanel<EPopupButtons> {
public:
    Engine::Task<EPopupButtons> GetResultAsync(Engine::CancellationToken token) override;
    bool IsWaiting() const { return _tcs.IsWaiting(); }

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<Engine::Button> _btLeft;
    Engine::Ref<Engine::Button> _btRight;
    Engine::Ref<Engine::Button> _btClose;

private:
    PopupResult _tcs;
    std::vector<Engine::Connection> _connections;
    Engine::BackStack::Entry _escape;
};

}  // namespace Kalvo::View
