/*
 * Turns clicks on the store's buttons into events, fills the buttons with product texts and wraps
 * the popups as awaitable tasks. Awake wires the clicks; Setup matches each button's item id to a
 * product. The popup methods all end in Await, which lasts until the popup has its result. An
 * unset button or indicator is skipped, but an unset popup is an error.
 */
#include "game/economy/UIStore.h"

#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

void UIStore::Fields(Engine::Visitor& v) {
    AnimatorUIPanel::Fields(v);
    v("_buttons", _buttons)("_buttonClose", _buttonClose)("_buttonBlink", _buttonBlink)("_offerOfTheDay",
                                                                                       _offerOfTheDay)(
        "_offerRegular", _offerRegular)("_popupNoInternet", _popupNoInternet)("_popupTransactionCanceled",
                                                                              _popupTransactionCanceled)(
        "_popupInitializationFailed", _popupInitializationFailed)("_popupGenericError", _popupGenericError)(
        "_popupTransactionSuccess", _popupTransactionSuccess)("_popupTransactionPending", _popupTransactionPending)(
        "_popupStandBy", _popupStandBy)("_labelPopupInitFail", _labelPopupInitFail)("_mainView", _mainView);
}

void UIStore::Awake() {
    AnimatorUIPanel::Awake();
    if (_buttonClose)
        _connections.push_back(_buttonClose->onClick.Connect([this] {
            UISounds::Play("but_close");
            OnCloseClicked.Invoke();
        }));
    if (_buttonBlink)
        _connections.push_back(_buttonBlink->onClick.Connect([this] {
            UISounds::Play("but_switch");
            Blink();
        }));
    for (const auto& b : _buttons) {
        if (!b || !b->Button()) continue;
        // Read once here and captured by value, so each handler keeps its own id after the loop
        // has moved on.
        const Utils::SHash id = b->ItemId();
        _connections.push_back(b->Button()->onClick.Connect([this, id] {
            UISounds::Play("but_switch");
            OnBuyItemClicked.Invoke(id);
        }));
    }
}

void UIStore::Setup(const Model::DB::StoreItemsProvider& provider, const std::vector<Engine::Product>& products) {
    int number = 0;
    for (const auto& b : _buttons) {
        if (!b) continue;
        const std::string& id = b->ItemId().ToString();
        const Engine::Product* product = nullptr;
        // The search does not stop at a hit: of two products with the same id, the later one is
        // used.
        for (const auto& p : products)
            if (p.definition.id == id) product = &p;
        if (!product) throw Engine::InvalidProgramError("Product with id '" + id + "' not found");
        const Model::DB::ProductInfo& info = provider.GetProduct(b->ItemId());
        // A pack with 500 coins, 2 cups and a percent of 20 gives the texts "500", "2" and "20%".
        // The number counts only buttons that are set: the first gets 0, and an empty slot uses up
        // none.
        b->Setup({product->metadata.localizedTitle, product->metadata.localizedDescription,
                  product->metadata.localizedPriceString, std::to_string(info.amount_coins),
                  std::to_string(info.amount_cups), std::to_string(info.percent) + "%"},
                 number++);
    }
}

void UIStore::ShowStandBy() {
    if (_popupStandBy) _popupStandBy->SetActive(true);
}

void UIStore::HideStandBy() {
    if (_popupStandBy) _popupStandBy->SetActive(false);
}

bool UIStore::IsStandByShown() const { return _popupStandBy && _popupStandBy->activeSelf(); }

void UIStore::SetOfferRegular(bool regular) {
    if (_offerOfTheDay) _offerOfTheDay->SetActive(!regular);
    if (_offerRegular) _offerRegular->SetActive(regular);
}

// None of the blinks is awaited. Each button gets its slot index, so in a list of three with an
// empty middle the outer two get 0 and 2.
void UIStore::Blink() {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        if (_buttons[i]) Engine::FireAndForget(_buttons[i]->Blink(static_cast<int>(i)), "StoreItemButton.Blink");
}

// The popup is a bare pointer held across the wait, so its object has to stay alive until the
// result is in. The result itself is dropped: callers learn only that the popup is done.
Engine::Task<> UIStore::Await(PopupPanel* popup, Engine::CancellationToken token) {
    if (!popup) throw Engine::InvalidProgramError("the store screen lacks one of its popups");
    co_await popup->GetResultAsync(token);
}

// Not a coroutine itself, so the reason text is set at the call and not at the co_await.
Engine::Task<> UIStore::ShowGenericError(Engine::CancellationToken token, Engine::PurchaseFailureReason reason) {
    if (_popupGenericError) _popupGenericError->Setup(Engine::ToString(reason));
    return Await(_popupGenericError.get(), token);
}

Engine::Task<> UIStore::ShowInitializationFailed(Engine::CancellationToken token) {
    return Await(_popupInitializationFailed.get(), token);
}

Engine::Task<> UIStore::ShowUserHasCancelledPopupAsync(Engine::CancellationToken token) {
    return Await(_popupTransactionCanceled.get(), token);
}

Engine::Task<> UIStore::ShowTransactionSuccessPopupAsync(const Model::DB::ProductInfo& product,
                                                         Engine::CancellationToken token) {
    if (_popupTransactionSuccess) _popupTransactionSuccess->Setup(product.rewardType);
    return Await(_popupTransactionSuccess.get(), token);
}

Engine::Task<> UIStore::ShowNoInternetPopupAsync(Engine::CancellationToken token) {
    return Await(_popupNoInternet.get(), token);
}

Engine::Task<> UIStore::ShowTransactionPendingPopupAsync(Engine::CancellationToken token) {
    return Await(_popupTransactionPending.get(), token);
}

}  // namespace Kalvo::View
