#pragma once
// One authored product button of the store screen: shows a product's texts and blinks on demand.
#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/economy/ProductInfoView.h"

namespace Kalvo::View {

class StoreItemButton : public Engine::Component {
public:
    static constexpr const char* kBlinkTrigger = "Blink";

    const Utils::SHash& ItemId() const { return _itemId; }
    Engine::Button* Button() const { return _button.get(); }

    // Every text that is present gets its value; the price is required.
    void Setup(const ProductInfoView& view, int number);
    // Waits number × 80 + 10 ms, then sets the "Blink" trigger.
    Engine::Task<> Blink(int number);

    void Fields(Engine::Visitor& v) override;

private:
    Utils::SHash _itemId;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Text> _name, _description, _coinAmt, _coinAmtShadow, _cupAmt, _cupAmtShadow, _percentage, _price;
    // Not drawn: the button's name for readers of the screen (the terminal), "<title> — <price>".
    Engine::Ref<Engine::Text> _caption;
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Kalvo::View
