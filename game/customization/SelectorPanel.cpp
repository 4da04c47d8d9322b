/*
 * Builds a row of id buttons from a template and turns their presses into one event. Setup
 * replaces the buttons and their connections together; a press first marks the pressed button and
 * then raises the event, so listeners find the selection already changed. UpdatePremiumView reads
 * those marks, so it has to be called again after the selection changes.
 */
#include "game/customization/SelectorPanel.h"

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/customization/HashButton.h"
#include "game/customization/PremiumView.h"

namespace Kalvo::View::Customization {

void SelectorPanel::Setup(const std::vector<Utils::SHash>& ids) {
    Engine::Transform& own = transform();
    for (std::size_t i = 0; i < own.childCount(); ++i) {
        // Gone at the end of the frame; out of the layout and the reader's list at once.
        Engine::GameObject& old = own.GetChild(i)->gameObject();
        old.SetActive(false);
        Engine::Destroy(old);
    }
    // These pointers refer to buttons that are about to be destroyed, so they are dropped before
    // new ones are made.
    _buttonLs.clear();
    _clicks.clear();
    for (const Utils::SHash& id : ids) {
        Engine::GameObject& made = Engine::Instantiate(_buttonTemplate, &own);
        auto* button = made.GetComponent<HashButton>();
        if (!button) throw Engine::InvalidProgramError("SelectorPanel: the template '" + _buttonTemplate + "' has no HashButton");
        button->Initialize(id);
        _clicks.push_back(button->OnClick.Connect([this](Utils::SHash clicked) { Clicked(clicked); }));
        _buttonLs.push_back(button);
    }
}

void SelectorPanel::SetSelected(const Utils::SHash& id) {
    // All marks are cleared first, so an id without a button leaves none marked.
    for (HashButton* b : _buttonLs) b->SetVisuallySelected(false);
    for (HashButton* b : _buttonLs) {
        if (b->Hash() != id) continue;
        b->SetVisuallySelected(true);
        break;
    }
}

void SelectorPanel::UpdatePremiumView(const std::vector<Model::Customization::SHashSelector>& selectors) {
    for (HashButton* b : _buttonLs) {
        auto* premium = b->gameObject().GetComponent<PremiumView>();
        if (!premium) throw Engine::InvalidProgramError("SelectorPanel: a category button has no PremiumView");
        // The marker is cleared before the selected button is skipped, so that button ends up
        // without one.
        premium->SetPremium(false);
        if (b->IsVisuallySelected()) continue;
        for (const auto& s : selectors)
            if (s.groupHash == b->Hash()) premium->SetPremium(true);
    }
}

void SelectorPanel::Clicked(const Utils::SHash& id) {
    SetSelected(id);
    OnButtonClick(_hash, id);
}

}  // namespace Kalvo::View::Customization
