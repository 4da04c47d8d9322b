/*
 * Fills a store button's texts from a prepared view and triggers its blink; Setup has to run
 * before Blink, since it fetches the animator.
 */
#include "game/economy/StoreItemButton.h"

#include "engine/async/Delay.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View {

void StoreItemButton::Fields(Engine::Visitor& v) {
    v("_itemId", _itemId)("_button", _button)("_name", _name)("_description", _description)("_coinAmt", _coinAmt)(
        "_coinAmtShadow", _coinAmtShadow)("_cupAmt", _cupAmt)("_cupAmtShadow", _cupAmtShadow)("_percentage",
                                                                                             _percentage)(
        "_price", _price)("_caption", _caption);
}

void StoreItemButton::Setup(const ProductInfoView& view, int /*number*/) {
    auto set = [](const Engine::Ref<Engine::Text>& t, const std::string& value) {
        if (t) t->SetText(value);
    };
    set(_name, view.title);
    set(_description, view.description);
    set(_coinAmt, view.amount_coins);
    set(_coinAmtShadow, view.amount_coins);
    set(_cupAmt, view.amount_cups);
    set(_cupAmtShadow, view.amount_cups);
    set(_percentage, view.percent);
    // The other texts may be absent and are then skipped by the helper. This throw comes after
    // they are written, but before the caption and the animator are set.
    if (!_price) throw Engine::InvalidProgramError("store button '" + _itemId.ToString() + "' has no price text");
    _price->SetText(view.realPrice);
    set(_caption, view.title + " — " + view.realPrice);
    _animator = gameObject().GetComponent<Engine::Animator>();
}

Engine::Task<> StoreItemButton::Blink(int number) {
    // The delay grows with the number, so buttons numbered 0, 1 and 2 start 80 ms apart, at 10, 90
    // and 170 ms.
    co_await Engine::Delay(number * 80 + 10);
    if (_animator) _animator->SetTrigger(kBlinkTrigger);
}

}  // namespace Kalvo::View
