/*
 * Turns stepper clicks, cars picked on the stage and button presses into two events: one for the
 * car shown, one for the car confirmed. _currCarHash joins them: SelectionChanged sets it, while
 * SetPrice and CarSelected read it, so a car must be shown before it can be priced or confirmed.
 */
#include "game/minigames/UICarSelection.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/Extenssions.h"
#include "game/core/Manager.h"
#include "game/localization/FormatText.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void UICarSelection::Fields(Engine::Visitor& v) {
    v("_selector", _selector)("_label", _label)("_priceCaption", _priceCaption)("_selectionButton", _selectionButton)("_buyNow", _buyNow)(
        "_notEnoughCoins", _notEnoughCoins);
}

void UICarSelection::Awake() {
    if (_selector)
        _connections.push_back(_selector->OnButtonClick.Connect([this](Utils::SHash group, Utils::SHash item) {
            UISounds::Play("toggle_switch");
            SelectionChanged(group, item);
        }));
    if (_selectionButton) _connections.push_back(_selectionButton->onClick.Connect([this] { CarSelected(); }));
    // The item carried by the event is ignored: a purchase confirms whichever car is in
    // _currCarHash, just like the select button.
    if (_buyNow)
        _connections.push_back(_buyNow->OnItemBought.Connect([this](const Model::Customization::SHashSelector&) {
            CarSelected();
        }));
}

void UICarSelection::Setup(std::vector<Utils::SHash> cars) {
    _cars = std::move(cars);
    // With no cars the panel keeps its current state and raises no event.
    if (_cars.empty()) return;
    if (_selector) {
        _selector->Setup(Group(), _cars);
        _selector->SetSelected(_cars.front());
    }
    // Takes the same path as a stepper click, without the sound, so listeners must be connected
    // before Setup to hear of the first car.
    SelectionChanged(Group(), _cars.front());
}

void UICarSelection::SelectionChanged(const Utils::SHash&, const Utils::SHash& item) {
    ExtenssionsAssertables::Assert(item);
    // Stored before the event goes out, so that a listener calling SetPrice at once prices the new
    // car and not the previous one.
    _currCarHash = item;
    OnSelectionChanged.Invoke(item);
    const auto* loc = Managers::Manager::UILocalization();
    if (_label) _label->SetText(loc ? loc->GetNameCar(item.ToString()) : item.ToString());
}

void UICarSelection::ShowCar(const Utils::SHash& item) {
    // Picking the car already shown makes no sound and raises no event.
    if (item == _currCarHash) return;
    if (_selector) _selector->SetSelected(item);
    UISounds::Play("toggle_switch");
    SelectionChanged(Group(), item);
}

void UICarSelection::SetPrice(int price) {
    if (_priceCaption) {
        const auto* loc = Managers::Manager::UILocalization();
        // Without a localization manager, a price of 250 reads "250 coins" and a price of 0 reads
        // "Free".
        const std::string caption = loc ? loc->GetString(price > 0 ? "MINIGAME_CARS_PRICE" : "MINIGAME_CARS_FREE")
                                        : std::string(price > 0 ? "{0} coins" : "Free");
        _priceCaption->SetText(Localization::FormatText(caption, {std::to_string(price)}));
    }
    if (price <= 0) {
        if (_selectionButton) _selectionButton->gameObject().SetActive(true);
        if (_buyNow) _buyNow->Hide();
        return;
    }
    if (_selectionButton) _selectionButton->gameObject().SetActive(false);
    if (_buyNow) {
        _buyNow->Setup({_currCarHash, _currCarHash}, price);
        _buyNow->Show();
    }
}

void UICarSelection::CarSelected() {
    UISounds::Play("but_switch");
    ExtenssionsAssertables::Assert(_currCarHash);
    OnCarSelected.Invoke(_currCarHash);
}

Engine::Task<EPopupButtons> UICarSelection::ShowNotEnoughMoneyPanel(Engine::CancellationToken token) {
    // A panel without a popup answers as if the player had closed it.
    if (!_notEnoughCoins) co_return EPopupButtons::Close;
    co_return co_await _notEnoughCoins->GetResultAsync(token);
}

}  // namespace Kalvo::View
