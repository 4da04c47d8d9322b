#include "game/customization/BuyNowPanel.h"

#include <string>

#include "game/ui/UISounds.h"

namespace Kalvo::View::Customization {

void BuyNowPanel::Awake() {
    if (!buyNow) return;
    _pressed = buyNow->onClick.Connect([this] {
        UISounds::Play("but_switch");
        Hide();
        OnItemBought.Invoke(_item);
    });
}

void BuyNowPanel::Setup(const Model::Customization::SHashSelector& item, int price) {
    _item = item;
    if (_priceLabel) _priceLabel->SetText(std::to_string(price));
}

}  // namespace Kalvo::View::Customization
