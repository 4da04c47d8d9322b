#pragma once
// The offer of one premium item being tried on: its price and a buy button.
#include <utility>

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

    // Takes std::pair<SHashSelector, int> (the item and its price).
    void Setup(const std::any& data) override;
    void Setup(const Model::Customization::SHashSelector& item, int price);
    const Model::Customization::SHashSelector& Item() const { return _item; }

    void Awake() override;
    void Fields(Engine::Visitor& v) override { v("_priceLabel", _priceLabel)("buyNow", buyNow); }

private:
    Engine::Ref<Engine::Text> _priceLabel;
    Engine::Ref<Engine::Button> buyNow;
    Model::Customization::SHashSelector _item;
    Engine::Connection _pressed;
};

}  // namespace Kalvo::View::Customization
