/*
 * Adds the interior zoom and the choice between parts and performance to the shared customization
 * screen. SetupCategories works out which of the two panels are on offer, ShowPanelCustomization
 * picks one, and ShowPanels applies that choice to the objects and the switch buttons. Zooming
 * hides its own list of objects and, on the way out, calls ShowPanels again to restore the choice.
 */
#include "game/customization/GarageUI.h"

#include <algorithm>

#include "engine/async/FireAndForget.h"
#include "engine/scene/GameObject.h"
#include "game/customization/ItemNames.h"
#include "game/customization/ModificationPanel.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::Customization {

using Utils::SHash;

void GarageUI::Fields(Engine::Visitor& v) {
    CustomizationUI::Fields(v);
    v("_zoomButton", _zoomButton)("_partsButton", _partsButton)("_performanceButton", _performanceButton)(
        "_hideOnZoom", _hideOnZoom)("_modificationPanel", _modificationPanel)("_customizationPanel", _customizationPanel)(
        "_description", _description)("_notice", _notice);
}

void GarageUI::Awake() {
    CustomizationUI::Awake();
    // References left unset are skipped, so a layout may leave out any of these buttons.
    auto on = [this](const Engine::Ref<Engine::Button>& button, auto handler) {
        if (button) _garageConnections.push_back(button->onClick.Connect(handler));
    };
    on(_zoomButton, [this] {
        UISounds::Play("but_switch");
        ToggleZoom();
    });
    on(_partsButton, [this] {
        UISounds::Play("but_switch");
        ShowPanelCustomization(true);
    });
    on(_performanceButton, [this] {
        UISounds::Play("but_switch");
        ShowPanelCustomization(false);
    });
    if (_modificationPanel)
        _garageConnections.push_back(_modificationPanel->OnItemSelected.Connect(
            [this](SHash category, SHash item) { SelectorLRButtonClicked(category, item); }));
    // Both switch buttons start hidden; ShowPanels turns one on once SetupCategories has found
    // that the other panel has something to show.
    if (_performanceButton) _performanceButton->gameObject().SetActive(false);
    if (_partsButton) _partsButton->gameObject().SetActive(false);
}

void GarageUI::ToggleZoom() {
    _isZoomed = !_isZoomed;
    OnZoomClicked(_isZoomed);
    // Zooming out turns on every object listed here, even one that belongs to the closed panel, so
    // ShowPanels has to run after this loop.
    for (auto& o : _hideOnZoom)
        if (o) o->SetActive(!_isZoomed);
    // Coming out of the zoom, what shows depends on the panel that was open.
    if (!_isZoomed) ShowPanels();
}

void GarageUI::SetupCategories(const std::vector<SHash>& categories) {
    std::vector<SHash> parts = categories;
    // The erase runs before the panel is tested, so the performance category never reaches the
    // parts strip, even with no panel to show it. With a panel, wheels plus performance leaves
    // wheels in parts and sets both flags.
    _hasPerformance = std::erase(parts, SHash::Performance) > 0 && _modificationPanel;
    _hasParts = !parts.empty();
    if (_hasPerformance && _cart) {
        Engine::FireAndForget(_modificationPanel->Setup(*_cart), "performance panel set-up");
        // When there are parts as well, this choice is replaced below and the screen ends on
        // parts; with performance alone it stands.
        ShowPanelCustomization(false);
    }
    if (!_hasParts) return;
    CustomizationUI::SetupCategories(parts);
    ShowPanelCustomization(true);
}

void GarageUI::ShowPanelCustomization(bool show) {
    _showParts = show;
    ShowPanels();
    // Returning to parts replays the last category, with None as the previous one. Before any
    // category has been recorded there is nothing to replay.
    if (show && _custcat.IsValid()) {
        OnCategoryChanged(SHash::None, _custcat);
    } else if (!show) {
        HideBuyNowPanel();
        // The camera frames the car's performance view as it frames a category.
        OnCategorySelected(SHash::Performance);
    }
}

void GarageUI::ShowPanels() {
    for (auto& o : _customizationPanel)
        if (o) o->SetActive(_showParts);
    if (_modificationPanel) {
        if (_showParts) _modificationPanel->Hide();
        else _modificationPanel->Show();
    }
    // Both panels offered: each has a button that opens the other.
    if (_partsButton) _partsButton->gameObject().SetActive(!_showParts && _hasParts);
    if (_performanceButton) _performanceButton->gameObject().SetActive(_showParts && _hasPerformance);
}

// Remembers the category so that ShowPanelCustomization can return to it after the performance
// panel.
void GarageUI::OnCategoryChanged(const SHash& previous, const SHash& category) {
    CustomizationUI::OnCategoryChanged(previous, category);
    _custcat = category;
}

void GarageUI::UpdatePerformanceView() {
    if (_modificationPanel) _modificationPanel->UpdateView();
}

void GarageUI::Describe(const SHash& car, const std::vector<SHashSelector>& parts) {
    if (!_description) return;
    std::string text = ItemNames::Car(car);
    for (const SHashSelector& s : parts) text += "\n" + ItemNames::Category(s.groupHash) + ": " + ItemNames::Name(s.spriteHash);
    _description->SetText(text);
}

void GarageUI::ShowNotice(const std::string& text) {
    if (_notice) _notice->SetText(text);
}

}  // namespace Kalvo::View::Customization
