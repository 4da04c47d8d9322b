#pragma once
// The store screen: the authored product buttons, the offer of the day or the regular offer, the
// close and blink buttons, the stand-by indicator and the store's popups. The store controller
// drives it; it raises events and decides nothing.
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/services/PurchaseTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/PopupStorePurchaseSuccess.h"
#include "game/economy/StoreItemButton.h"
#include "game/economy/StoreItemsProvider.h"
#include "game/ui/AnimatorUIPanel.h"
#include "game/ui/PopupGenericError.h"

namespace Kalvo::View {

class UIStore : public AnimatorUIPanel {
public:
    Engine::Event<Utils::SHash> OnBuyItemClicked;
    Engine::Event<> OnCloseClicked;

    // Fills every product button from the store's product of its id and the pack of that id; an id
    // the store does not know is the InvalidProgramError "Product with id '<id>' not found".
    void Setup(const Model::DB::StoreItemsProvider& provider, const std::vector<Engine::Product>& products);
    void ShowStandBy();
    void HideStandBy();
    bool IsStandByShown() const;
    // The offer of the day when not `regular`, the regular offer otherwise.
    void SetOfferRegular(bool regular);
    // Every product button blinks, one after the other.
    void Blink();

    Engine::Task<> ShowGenericError(Engine::CancellationToken token, Engine::PurchaseFailureReason reason);
    Engine::Task<> ShowInitializationFailed(Engine::CancellationToken token);
    Engine::Task<> ShowUserHasCancelledPopupAsync(Engine::CancellationToken token);
    Engine::Task<> ShowTransactionSuccessPopupAsync(const Model::DB::ProductInfo& product, Engine::CancellationToken token);
    Engine::Task<> ShowNoInternetPopupAsync(Engine::CancellationToken token);
    Engine::Task<> ShowTransactionPendingPopupAsync(Engine::CancellationToken token);

    const std::vector<Engine::Ref<StoreItemButton>>& Buttons() const { return _buttons; }

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    static Engine::Task<> Await(PopupPanel* popup, Engine::CancellationToken token);

    std::vector<Engine::Ref<StoreItemButton>> _buttons;
    Engine::Ref<Engine::Button> _buttonClose, _buttonBlink;
    Engine::Ref<Engine::GameObject> _offerOfTheDay, _offerRegular;
    Engine::Ref<PopupPanel> _popupNoInternet, _popupTransactionCanceled, _popupInitializationFailed,
        _popupTransactionPending;
    Engine::Ref<PopupGenericError> _popupGenericError;
    Engine::Ref<PopupStorePurchaseSuccess> _popupTransactionSuccess;
    Engine::Ref<Engine::GameObject> _popupStandBy, _mainView;
    Engine::Ref<Engine::Text> _labelPopupInitFail;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
