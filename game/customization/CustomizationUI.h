#pragma once
// The screen the wardrobe and the garage share: the category strip, the item stepper, the
// buy-now offer of a premium item tried on, the buy-all question at play, the play button with
// its premium counter, back (only when opened from the in-game menu), the coin balance with the
// store button, and the not-enough-coins and purchase-succeeded popups. It shows and reports;
// the visit's manager decides.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/customization/SHashSelector.h"
#include "game/ui/EPopupButtons.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::Model::Customization {
class Cart;
}

namespace Kalvo::View {
class PopupPanel;
class UICoinsViewPanel;
}  // namespace Kalvo::View

namespace Kalvo::View::Customization {

class SelectorPanel;
class SelectorLR;
class BuyNowPanel;
class BuyAllPanel;
class CustomizationSubmitButton;
class PremiumView;

class CustomizationUI : public UIPanel {
public:
    using SHashSelector = Model::Customization::SHashSelector;

    // Set by the in-game menu before it opens a customization scene; the next screen created
    // takes it (and shows back).
    static inline bool IsOpenedViaGameplayMenu = false;

    Engine::Event<Utils::SHash, Utils::SHash> OnItemSelected;  // category, item
    Engine::Event<Utils::SHash> OnCategorySelected;
    Engine::Event<SHashSelector> OnItemBought;
    Engine::Event<std::vector<SHashSelector>> OnAllItemsBought;
    Engine::Event<> OnPlayClicked, OnBackClicked, OnStoreClicked;

    // Keeps the cart (which must outlive the screen's use of it), closes the buy panels and
    // fills the category strip, opening the first category.
    void Setup(Model::Customization::Cart& cart);
    using UIPanel::Setup;
    // Only the buy panels close: the screen stays.
    void Hide() override;
    // Offers the item when it is premium and not owned, selects it in the cart, recounts premiums.
    void UpdateView(const SHashSelector& selector);
    void UpdatePremiumView();
    void HideBuyNowPanel();
    void ShowPremiumSelectedPanel(const std::vector<SHashSelector>& selectors, const std::string& text);
    Engine::Task<EPopupButtons> ShowNotEnoughMoneyPanel(Engine::CancellationToken token);
    Engine::Task<> ShowSuccessfulPurchasePanel();

    const Utils::SHash& OpenCategory() const { return _openCategory; }
    SelectorPanel* Categories() const { return _uiCategory.get(); }
    SelectorLR* Items() const { return _uiSelectorLR.get(); }
    BuyNowPanel* BuyNow() const { return _buyNow.get(); }
    BuyAllPanel* BuyAll() const { return _buyAll.get(); }
    Engine::Button* BackButton() const { return _backButton.get(); }

    void Awake() override;
    void Fields(Engine::Visitor& v) override;

    // Opens a category: the stepper gets its items at the cart's selection, which is applied again.
    virtual void OnCategoryChanged(const Utils::SHash& previous, const Utils::SHash& category);
    virtual void SelectorLRButtonClicked(const Utils::SHash& category, const Utils::SHash& item);
    virtual void SetupCategories(const std::vector<Utils::SHash>& categories);

protected:
    Model::Customization::Cart* _cart = nullptr;
    Engine::Ref<SelectorPanel> _uiCategory;
    Engine::Ref<SelectorLR> _uiSelectorLR;

private:
    Engine::Ref<BuyNowPanel> _buyNow;
    Engine::Ref<BuyAllPanel> _buyAll;
    Engine::Ref<PopupPanel> _notEnoughCoins, _successPurchase;
    Engine::Ref<Engine::Text> _catLabel;
    Engine::Ref<CustomizationSubmitButton> _playButton;
    Engine::Ref<Engine::Button> _backButton;
    Engine::Ref<UICoinsViewPanel> _coinsPanel;
    Engine::Ref<PremiumView> _itemPremium;  // marks the item on the stepper as for sale
    Utils::SHash _openCategory;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View::Customization
