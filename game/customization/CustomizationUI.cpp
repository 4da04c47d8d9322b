/*
 * Carries a click on the category strip or the item stepper into the cart, then redraws the offer,
 * the premium marker and the counts from what the cart says. Opening a category ends in the same
 * path as a stepper click: the view is updated first and OnItemSelected raised after it, so
 * listeners find the cart already holding the item. Setup has to hand over the cart before a
 * category can open. Purchases are only passed on as events; whoever handles them changes the
 * inventory and calls UpdateView or UpdatePremiumView to refresh the screen.
 */
#include "game/customization/CustomizationUI.h"

#include <cctype>

#include "engine/scene/GameObject.h"
#include "game/core/Extenssions.h"
#include "game/customization/BuyAllPanel.h"
#include "game/customization/BuyNowPanel.h"
#include "game/customization/Cart.h"
#include "game/customization/CustomizationSubmitButton.h"
#include "game/customization/Inventory.h"
#include "game/customization/ItemNames.h"
#include "game/customization/PremiumView.h"
#include "game/customization/SelectorLR.h"
#include "game/customization/SelectorPanel.h"
#include "game/economy/PriceProvider.h"
#include "game/economy/UICoinsViewPanel.h"
#include "game/ui/PopupPanel.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::Customization {

void CustomizationUI::Fields(Engine::Visitor& v) {
    v("_uiCategory", _uiCategory)("_uiSelectorLR", _uiSelectorLR)("_buyNow", _buyNow)("_buyAll", _buyAll)(
        "_notEnoughCoins", _notEnoughCoins)("_successPurchase", _successPurchase)("_catLabel", _catLabel)(
        "_playButton", _playButton)("_backButton", _backButton)("_coinsPanel", _coinsPanel)("_itemPremium", _itemPremium);
}

// Each part is tested before it is connected, so a scene may leave some of them out.
void CustomizationUI::Awake() {
    if (_uiCategory)
        _connections.push_back(_uiCategory->OnButtonClick.Connect([this](Utils::SHash, Utils::SHash category) {
            UISounds::Play("but_switch");
            // _openCategory goes in by reference and OnCategoryChanged overwrites it, so an
            // override that needs the previous category must read it before calling the base.
            OnCategoryChanged(_openCategory, category);
        }));
    if (_uiSelectorLR)
        _connections.push_back(_uiSelectorLR->OnButtonClick.Connect([this](Utils::SHash category, Utils::SHash item) {
            UISounds::Play("toggle_switch");
            SelectorLRButtonClicked(category, item);
        }));
    if (_playButton && _playButton->button())
        _connections.push_back(_playButton->button()->onClick.Connect([this] {
            UISounds::Play("but_switch");
            OnPlayClicked();
        }));
    if (_backButton)
        _connections.push_back(_backButton->onClick.Connect([this] {
            UISounds::Play("but_close");
            OnBackClicked();
        }));
    if (_buyNow) _connections.push_back(_buyNow->OnItemBought.Connect([this](SHashSelector s) { OnItemBought(s); }));
    if (_buyAll)
        _connections.push_back(_buyAll->OnItemsBought.Connect([this](std::vector<SHashSelector> s) { OnAllItemsBought(s); }));
    if (_coinsPanel) _connections.push_back(_coinsPanel->OnStoreClicked.Connect([this] { OnStoreClicked(); }));
    // The flag is read before it is cleared: this screen shows back, the next one hides it unless
    // the flag is set again.
    if (_backButton) _backButton->gameObject().SetActive(IsOpenedViaGameplayMenu);
    IsOpenedViaGameplayMenu = false;
}

void CustomizationUI::Setup(Model::Customization::Cart& cart) {
    _cart = &cart;
    if (_buyAll) _buyAll->Hide();
    if (_buyNow) _buyNow->Hide();
    SetupCategories(cart.Filter().GetCategories());
}

void CustomizationUI::Hide() {
    if (_buyAll) _buyAll->Hide();
    HideBuyNowPanel();
}

void CustomizationUI::HideBuyNowPanel() {
    if (_buyNow) _buyNow->Hide();
}

void CustomizationUI::SetupCategories(const std::vector<Utils::SHash>& categories) {
    if (_uiCategory) _uiCategory->Setup(categories);
    // With no categories the strip is still filled, with nothing, but no category opens and no
    // event is raised.
    if (categories.empty()) return;
    if (_uiCategory) _uiCategory->SetSelected(categories.front());
    OnCategoryChanged(Utils::SHash::None, categories.front());
}

void CustomizationUI::OnCategoryChanged(const Utils::SHash&, const Utils::SHash& category) {
    if (!_cart) return;
    _openCategory = category;
    const Utils::SHash selected = _cart->GetSelectedOfCategory(category);
    if (_uiSelectorLR) {
        _uiSelectorLR->Setup(category, _cart->GetItemsOfCategory(category));
        _uiSelectorLR->SetSelected(selected);
    }
    // Selecting the cart's own choice again runs the price check and the redraw for this category.
    // OnItemSelected is therefore raised before OnCategorySelected.
    SelectorLRButtonClicked(category, selected);
    if (_catLabel) _catLabel->SetText(ItemNames::Category(category));
    OnCategorySelected(category);
}

void CustomizationUI::SelectorLRButtonClicked(const Utils::SHash& category, const Utils::SHash& item) {
    UpdateView(SHashSelector(category, item));
    OnItemSelected(category, item);
}

void CustomizationUI::UpdateView(const SHashSelector& selector) {
    // Both hashes are checked before anything changes, so a refused selector leaves the offer and
    // the cart as they were.
    ExtenssionsAssertables::ThrowIfEmpty(selector.groupHash);
    ExtenssionsAssertables::ThrowIfEmpty(selector.spriteHash);
    if (!_cart) return;
    // Closed first, because an owned or unpriced item opens no offer of its own and the last
    // item's would stay up.
    HideBuyNowPanel();
    const auto& prices = _cart->Price();
    // For sale means priced and not yet owned, so calling this again after a purchase takes the
    // offer and the marker away.
    const bool forSale = prices.HasItem(selector.spriteHash) &&
                         !_cart->GetInventory().ItemOwned(selector.groupHash, selector.spriteHash);
    if (forSale && _buyNow) {
        _buyNow->Setup(selector, prices.GetPrice(selector));
        _buyNow->Show();
    }
    // The marker follows the item the stepper shows.
    if (_itemPremium) _itemPremium->SetPremium(forSale);
    // The cart has to take the item before the recount, which reads the cart's selection;
    // otherwise the counter would lag one step behind.
    _cart->SelectItem(selector);
    UpdatePremiumView();
}

void CustomizationUI::UpdatePremiumView() {
    if (!_cart) return;
    // With three premium items selected, the button gets 3 and the strip gets the three selectors.
    const auto premium = _cart->GetSelectedPremiumItems();
    if (_playButton) _playButton->UpdatePremiumView(static_cast<int>(premium.size()));
    if (_uiCategory) _uiCategory->UpdatePremiumView(premium);
}

// Returns without waiting for the player; a purchase is reported later through OnAllItemsBought.
void CustomizationUI::ShowPremiumSelectedPanel(const std::vector<SHashSelector>& selectors, const std::string& text) {
    if (!_buyAll) return;
    _buyAll->Setup(selectors, text);
    _buyAll->Show();
}

Engine::Task<EPopupButtons> CustomizationUI::ShowNotEnoughMoneyPanel(Engine::CancellationToken token) {
    // Without the popup the caller gets Close at once.
    if (!_notEnoughCoins) co_return EPopupButtons::Close;
    co_return co_await _notEnoughCoins->GetResultAsync(token);
}

Engine::Task<> CustomizationUI::ShowSuccessfulPurchasePanel() {
    if (!_successPurchase) co_return;
    co_await _successPurchase->GetResultAsync({});
}

}  // namespace Kalvo::View::Customization
