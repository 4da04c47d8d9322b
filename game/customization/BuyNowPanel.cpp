/*
 * Offers one item with its price; a press of the buy button hides the panel and reports the item
 * last given to Setup.
 */
#include "game/customization/BuyNowPanel.h"

#include <string>

#include "game/ui/SetupContext.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::Customization {

using Model::Customization::SHashSelector;

void BuyNowPanel::Awake() {
    if (!buyNow) return;
    _pressed = buyNow->onClick.Connect([this] {
        UISounds::Play("but_switch");
        Hide();
        // Reads _item at the moment of the press, so one connection serves repeated Setup calls.
        OnItemBought(_item);
    });
}

void BuyNowPanel::Setup(const std::any& data) {
    if (auto* p = std::any_cast<std::pair<SHashSelector, int>>(&data)) return Setup(p->first, p->second);
    ThrowUnsupportedContext(data);
}

void BuyNowPanel::Setup(const SHashSelector& item, int price) {
    _item = item;
    if (_priceLabel) _priceLabel->SetText(std::to_string(price));
}

}  // namespace Kalvo::View::Customization
