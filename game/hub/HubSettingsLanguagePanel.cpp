/*
 * Lets the player pick the interface language and marks the current one by making its button the
 * event system's selected object. Since that selection can be lost at any time, Update restores it
 * whenever nothing is selected.
 */
#include "game/hub/HubSettingsLanguagePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void HubSettingsLanguagePanel::Awake() {
    if (_btExit)
        _connections.push_back(_btExit->onClick.Connect([this] {
            UISounds::Play("but_close");
            Hide();
        }));
    for (auto& button : _buttons)
        if (button)
            _connections.push_back(button->OnClick.Connect(
                [this](Localization::UILocalizationButton* pressed) { OnSomeButtonPressed(pressed); }));
}

void HubSettingsLanguagePanel::Show() {
    UIPanel::Show();
    UpdateButtonSelectedStatus();
    // Escape closes the choice before the settings under it.
    _back = Engine::BackStack::Push([self = Engine::Ref<HubSettingsLanguagePanel>(this)] {
        if (self) self->Hide();
    });
}

void HubSettingsLanguagePanel::Hide() {
    // Hide is the shared way out for the exit button and Escape, so the back entry is removed
    // here.
    _back.Pop();
    UIPanel::Hide();
}

void HubSettingsLanguagePanel::OnSomeButtonPressed(Localization::UILocalizationButton* button) {
    UISounds::Play("but_switch");
    if (auto* loc = Managers::Manager::UILocalization()) loc->ChangeLang(button->LangID());
    UpdateButtonSelectedStatus();
    // Saved last, after the language has changed.
    if (auto* restore = Managers::Manager::Restore()) restore->SaveUserProfile();
}

void HubSettingsLanguagePanel::UpdateButtonSelectedStatus() {
    auto* events = Engine::EventSystem::current();
    if (!events) return;
    // Cleared first, so no old button stays marked when none matches the current language.
    events->SetSelectedGameObject(nullptr);
    auto* loc = Managers::Manager::UILocalization();
    if (!loc) return;
    for (auto& button : _buttons)
        if (button && button->LangID() == loc->LangID()) events->SetSelectedGameObject(&button->gameObject());
}

void HubSettingsLanguagePanel::Update() {
    // A tap elsewhere clears the selection; the current language stays highlighted.
    if (auto* events = Engine::EventSystem::current(); events && !events->currentSelectedGameObject())
        UpdateButtonSelectedStatus();
}

}  // namespace Kalvo::View
