/*
 * Passes button clicks on as the panel's tap event and draws the progress it is given, keeping no
 * count itself.
 */
#include "game/minigames/UIMinigameTrash.h"

#include <string>

namespace Kalvo::View {

void UIMinigameTrash::Awake() {
    if (_tapButton) _pressed = _tapButton->onClick.Connect([this] { OnTapped(); });
}

void UIMinigameTrash::SetProgress(int done, int total) {
    if (_progressLabel) _progressLabel->SetText(std::to_string(done) + " / " + std::to_string(total));
    // 1 of 4 fills 0.25; a total of 0 shows a full bar instead of dividing by zero.
    if (_progressFill) _progressFill->fillAmount = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1.f;
}

}  // namespace Kalvo::View
