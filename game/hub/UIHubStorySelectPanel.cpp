/*
 * Each arrow that is set plays the switch sound, then raises OnStorySelected with the direction it
 * was given when wired.
 */
#include "game/hub/UIHubStorySelectPanel.h"

#include "game/ui/UISounds.h"

namespace Kalvo::View {

void UIHubStorySelectPanel::Awake() {
    auto wire = [this](Engine::Button* button, bool next) {
        if (!button) return;
        _connections.push_back(button->onClick.Connect([this, next] {
            UISounds::Play("but_switch");
            OnStorySelected.Invoke(next);
        }));
    };
    wire(_btNext.get(), true);
    wire(_btPrev.get(), false);
}

}  // namespace Kalvo::View
