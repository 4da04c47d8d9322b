#pragma once
// The price button of one premium item: shows the price in coins and reports the item when its
// buy button is pressed (the caller decides whether the coins suffice).
#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customization/SHashSelector.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View::Customization {

class BuyNowPanel final : public UIPanel {
public:
    Engine::Event<Model::Customization::SHashSelector> OnItemBought;

    // Writes the price as a whole number and keeps the item.
    void Setup(const Model::Customization::SHashSelector& item, int price);
    const Model::Customization::SHashSelector& item() const { return _item; }

    void Fields(Engine::Visitor& v) override { v("_priceLabel", _priceLabel)("buyNow", buyNow); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> _priceLabel;
    Engine::Ref<Engine::Button> buyNow;
    Model::Customization::SHashSelector _item;
    Engine::Connection _pressed;
};

}  // namespace Kalvo::View::Customization
