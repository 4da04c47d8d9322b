/*
 * Connects each button that is set to its event, keeping the connections as members.
 */
#include "game/hub/ExitAppPanel.h"

namespace Kalvo::View {

void ExitAppPanel::Awake() {
    if (_btExit) _exit = _btExit->onClick.Connect([this] { OnExitClicked.Invoke(); });
    if (_btCancel) _cancel = _btCancel->onClick.Connect([this] { OnCancelClicked.Invoke(); });
}

}  // namespace Kalvo::View
