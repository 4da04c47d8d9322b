/*
 * Runs the store scene from its start to its unloading. StartAsync waits for the store service to
 * be ready, then SetupAsync fills the screen and connects its clicks; if the service cannot be
 * had, the scene leaves through ExitStoreAsync. A buy click goes to the service's controller, and
 * the outcome comes back through the events connected in OnEnable. Each outcome handler first
 * takes down the stand-by display that the click put up.
 */
#include "game/economy/StoreController.h"

#include "engine/async/FireAndForget.h"
#include "game/core/CLog.h"
#include "game/economy/StoreManager.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::Controller {

using Managers::Manager;
using Managers::StoreManager;

Managers::StoreManager* StoreController::man() { return Manager::Store(); }

void StoreController::Awake() {
    auto* profile = Manager::Profile();
    // A starter pack bought earlier today puts the regular offer up from the beginning;
    // ApplyPurchase makes the same switch when the pack is bought while the screen is open.
    if (_ui && profile) _ui->SetOfferRegular(StoreManager::IsToday(profile->User().TimeOfferOfTheDayBought()));
}

void StoreController::OnEnable() {
    // OnDisable completes the source, so each enabling needs a new one; otherwise a later waiter
    // would be told at once that the store is closed.
    _awaitStoreIsClosedTCS = {};
    auto* store = man();
    if (!store) return;
    _serviceConnections.push_back(store->OnSuccess.Connect([this](const Engine::PurchaseEventArgs& a) { OnSuccess_Handler(a); }));
    _serviceConnections.push_back(store->OnFailed.Connect([this](const Engine::Product& p, Engine::PurchaseFailureReason r) {
        Engine::FireAndForget(OnFailedAsync(p, r), "StoreController.OnFailed");
    }));
    _serviceConnections.push_back(store->OnDeferred.Connect([this](const Engine::Product&) {
        Engine::FireAndForget(OnDeferredAsync(), "StoreController.OnDeferred");
    }));
}

void StoreController::OnDisable() {
    _serviceConnections.clear();
    _awaitStoreIsClosedTCS.TrySetResult(true);
}

void StoreController::Start() { Engine::FireAndForget(StartAsync(), "StoreController.Start"); }

Engine::Task<> StoreController::StartAsync() {
    if (!man() || !_ui) {
        CLog::Error("StoreController: no store service or no store screen");
        co_await ExitStoreAsync();
        co_return;
    }
    if (man()->IsInitialized()) {
        co_await SetupAsync();
        co_return;
    }
    _ui->ShowStandBy();
    // The service may still be busy with the attempt begun in its constructor, which is then
    // simply joined. A new attempt has to start before TaskInitialization is asked, because with
    // nothing running that returns an already completed task.
    if (!man()->IsInitializingNow()) Engine::FireAndForget(man()->InitializeAsync(), "StoreManager.InitializeAsync");
    co_await man()->TaskInitialization();
    _ui->HideStandBy();
    if (man() && man()->IsInitialized()) {
        co_await SetupAsync();
    } else {
        // The flag tells the two failures apart: false means the reachability test ended the
        // attempt, true means the purchase service was asked and reported a failure.
        if (man() && man()->WasInternetAvailable()) co_await _ui->ShowInitializationFailed({});
        else co_await _ui->ShowNoInternetPopupAsync({});
        co_await ExitStoreAsync();
    }
}

Engine::Task<> StoreController::SetupAsync() {
    _ui->Setup(man()->ItemsProvider(), man()->StoreController()->products());
    _screenConnections.push_back(_ui->OnBuyItemClicked.Connect([this](Utils::SHash id) { BuyProduct_Handler(id); }));
    _screenConnections.push_back(_ui->OnCloseClicked.Connect(
        [this] { Engine::FireAndForget(ExitStoreAsync(), "StoreController.ExitStore"); }));
    // The clicks are connected before the screen is shown, so one made while it is still appearing
    // is handled.
    co_await _ui->ShowAsync({});
    _ui->Blink();
}

Engine::Task<> StoreController::ExitStoreAsync() {
    // The close button and a failure can both lead here. The flag is set before the first wait, so
    // a second call during the hiding returns without unloading the scene twice.
    if (_exiting) co_return;
    _exiting = true;
    if (_ui) co_await _ui->HideAsync({});
    if (auto* scenes = Manager::Scene())
        Engine::FireAndForget(scenes->UnloadSpecial(ESpecialScenes::Store), "SceneLoader.UnloadSpecial(Store)");
    else
        gameObject().SetActive(false);
}

void StoreController::BuyProduct_Handler(const Utils::SHash& productId) {
    const std::string& id = productId.ToString();
    auto* controller = man() ? man()->StoreController() : nullptr;
    // The product is null both when there is no controller and when the controller does not know
    // the id; the log gives "is null" for either.
    const Engine::Product* product = controller ? controller->WithID(id) : nullptr;
    if (product && product->availableToPurchase) {
        // The stand-by display goes up before the purchase starts, so that an outcome reported
        // from within InitiatePurchase still finds it there to hide.
        _ui->ShowStandBy();
        controller->InitiatePurchase(*product);
        CLog::Info("Store: Try purchasing " + id);
        return;
    }
    CLog::Error("Cant purchase " + id);
    CLog::Error(std::string("Reason: ") + (product ? "not available" : "is null"));
}

void StoreController::OnSuccess_Handler(const Engine::PurchaseEventArgs& args) {
    _ui->HideStandBy();
    const Utils::SHash id(args.purchasedProduct.definition.id);
    // The event carries the purchase service's product, so the amounts are looked up by id in the
    // product list. The first match wins, as it does in the service's own grant.
    for (const auto& info : Model::DB::StoreItemsProvider::Instance().Products()) {
        if (info.hash != id) continue;
        ApplyPurchase(info);
        Engine::FireAndForget(_ui->ShowTransactionSuccessPopupAsync(info, {}), "UIStore.ShowTransactionSuccess");
        return;
    }
}

void StoreController::ApplyPurchase(const Model::DB::ProductInfo& product) {
    // The store service has granted and saved the amounts; the screen follows.
    if (product.hash.ToString() == StoreManager::kStarterPack) _ui->SetOfferRegular(true);
    // A pack with both coins and cups starts both sounds.
    if (product.amount_coins > 0) View::UISounds::Play("buy_coins");
    if (product.amount_cups > 0) View::UISounds::Play("buy_coffee");
}

// The product is taken by value because the coroutine outlives the event call that passed it by
// reference, and the log line at the end still needs it.
Engine::Task<> StoreController::OnFailedAsync(Engine::Product product, Engine::PurchaseFailureReason reason) {
    _ui->HideStandBy();
    if (reason == Engine::PurchaseFailureReason::UserCancelled) {
        co_await _ui->ShowUserHasCancelledPopupAsync({});
    } else if (reason == Engine::PurchaseFailureReason::Unknown) {
        // An unknown reason may hide a lost connection, so reachability is tested behind the
        // stand-by display. Offline, the store closes after the popup; online, the generic error
        // is shown and the store stays open.
        _ui->ShowStandBy();
        const bool internet = co_await StoreManager::ReachableAsync();
        _ui->HideStandBy();
        if (!internet) {
            co_await _ui->ShowNoInternetPopupAsync({});
            co_await ExitStoreAsync();
            co_return;
        }
        co_await _ui->ShowGenericError({}, reason);
    } else {
        co_await _ui->ShowGenericError({}, reason);
    }
    CLog::Error("Store purchase FAIL. Product: '" + product.definition.storeSpecificId +
                "', Reason: " + Engine::ToString(reason));
}

Engine::Task<> StoreController::OnDeferredAsync() {
    _ui->HideStandBy();
    co_await _ui->ShowTransactionPendingPopupAsync({});
}

}  // namespace Kalvo::Controller
