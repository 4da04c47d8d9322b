/*
 * Passes the skip button's click on as the panel's own event and switches that button on or off.
 */
#include "game/dialog/GameOnScreenPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(GameOnScreenPanel);

void GameOnScreenPanel::Awake() {
    if (_skip) _connections.push_back(_skip->OnClick.Connect([this] { OnSkip.Invoke(); }));
}

void GameOnScreenPanel::ShowSkipButton(bool value) {
    if (_skip) _skip->gameObject().SetActive(value);
}

void GameOnScreenPanel::Show() {
    gameObject().SetActive(true);
    // Skipping has to be offered anew after each show.
    ShowSkipButton(false);
}

}  // namespace Kalvo::View::DialogSystem
