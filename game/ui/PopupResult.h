#pragma once
// The pending answer of a button popup, shared by PopupPanel and UIPopupPanel: shows the panel,
// waits for a button, lets the press play for 300 ms, hides it and answers the button.
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "game/ui/EPopupButtons.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class PopupResult {
public:
    // The token is checked once, after showing; a token cancelled later does not end the wait.
    Engine::Task<EPopupButtons> Await(UIPanel& panel, Engine::CancellationToken token);
    // Completes the pending wait with `button`; false, and nothing happens, when none is pending.
    bool Answer(EPopupButtons button);
    bool IsWaiting() const { return _tcs != nullptr; }

private:
    std::shared_ptr<Engine::TaskCompletionSource<EPopupButtons>> _tcs;
};

}  // namespace Kalvo::View
