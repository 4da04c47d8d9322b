/*
 * Takes the purchase service through initialization and each delivered purchase through to a saved
 * grant. InitializeAsync opens a completion source, tests reachability and hands over the product
 * list; OnInitialized or OnInitializeFailed then closes the source through EndInitialization,
 * which releases those waiting on TaskInitialization. ProcessPurchase relies on GrantAndSave, and
 * its return value tells the service whether the purchase is finished. Failed and deferred
 * purchases change no balance here and are passed on as events.
 */
#include "game/economy/StoreManager.h"

#include "engine/async/FireAndForget.h"
#include "engine/core/ExceptionText.h"
#include "engine/net/InternetReachability.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/CLog.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"

namespace Kalvo::Managers {

using Engine::PurchaseProcessingResult;

StoreManager::StoreManager(std::unique_ptr<Engine::IPurchaseService> service)
    : Manager(this), _service(std::move(service)), _productProvider(&Model::DB::StoreItemsProvider::Instance()) {
    // Started from the body, when the members are already set, because the service calls back into
    // this listener.
    Engine::FireAndForget(InitializeAsync(), "StoreManager.InitializeAsync");
}

StoreManager::~StoreManager() {
    // The service's callbacks end with it, before this listener goes.
    _service.reset();
}

bool StoreManager::IsToday(Utils::DateTime t) {
    // Dividing the ticks by a day's ticks leaves a whole day number, so 23:59 and 00:01 two
    // minutes later count as different days.
    return t.ticks / Utils::DateTime::kTicksPerDay == Now().ticks / Utils::DateTime::kTicksPerDay;
}

Engine::Task<bool> StoreManager::ReachableAsync() {
    if (!TestInternetAsync) return Engine::InternetReachability::TestAsync();
    return TestInternetAsync();
}

Engine::Task<bool> StoreManager::TaskInitialization() const {
    if (_purchasingTCS) return _purchasingTCS->Task();
    return Engine::FromResult(_initialized);
}

Engine::Task<> StoreManager::InitializeAsync() {
    if (_initialized) {
        CLog::Error("StoreManager: already initialized!");
        co_return;
    }
    if (_purchasingTCS) {
        CLog::Error("StoreManager initialization is in progress ...");
        co_return;
    }
    // Running from here on: a store visit during the reachability test waits for this one.
    _purchasingTCS.emplace();
    // The task is taken now because EndInitialization removes the source, which can happen before
    // this coroutine gets to wait on it.
    auto outcome = _purchasingTCS->Task();
    _hasInternet = co_await ReachableAsync();
    if (!_hasInternet) {
        CLog::Error("StoreManager did not initialize: no internet");
        EndInitialization(false);
        co_return;
    }
    BeginInitializePurchasing();
    co_await outcome;
}

void StoreManager::BeginInitializePurchasing() {
    CLog::Info("StoreManager: Begin initialization ...");
    // Coming from InitializeAsync the source is already open and must be kept, since replacing it
    // would strand its waiters; a direct call opens its own.
    if (!_purchasingTCS) _purchasingTCS.emplace();
    std::vector<Engine::ProductDefinition> products;
    // The hash text serves as both the general and the store-specific id. The cast goes by number,
    // so ProductType must keep the same values as ProductKind.
    for (const auto& p : _productProvider->Products())
        products.push_back({p.hash.ToString(), p.hash.ToString(), static_cast<Engine::ProductKind>(p.productType)});
    _service->Initialize(*this, std::move(products));
}

void StoreManager::EndInitialization(bool result) {
    if (!_purchasingTCS) return;
    // The source is moved out and cleared before it is completed, so code resumed by the result
    // already sees IsInitializingNow() as false and can start a new attempt.
    auto tcs = std::move(*_purchasingTCS);
    _purchasingTCS.reset();
    tcs.TrySetResult(result);
}

void StoreManager::OnInitialized(Engine::IStoreController& controller) {
    _controller = &controller;
    // Set before the waiters are released, because they look at IsInitialized() as soon as they
    // resume.
    _initialized = true;
    CLog::Info("StoreManager: End initialization with status SUCCESS");
    EndInitialization(true);
}

void StoreManager::OnInitializeFailed(Engine::InitializationFailureReason reason) {
    _initialized = false;
    CLog::Info("StoreManager: End initialization with status FAIL");
    CLog::Error("StoreManager: failed to initialize with error:\n" + Engine::ToString(reason));
    EndInitialization(false);
}

// The return value says whether the grant is settled and saved, `granted` whether this call made
// it. A transaction granted before gives true with `granted` false, which lets ProcessPurchase
// finish it without adding the amounts again.
bool StoreManager::GrantAndSave(const Engine::Product& product, bool& granted) {
    auto* profile = Manager::Profile();
    auto* restore = Manager::Restore();
    if (!profile || !restore) {
        CLog::Error("StoreManager: no user profile to grant '" + product.definition.id + "' to; it stays unfinished");
        return false;
    }
    // Everything thrown is caught, so an unknown product id or a failed save becomes a Pending
    // answer instead of an exception inside the service's callback.
    try {
        auto& user = profile->User();
        const Model::DB::ProductInfo& info = _productProvider->GetProduct(Utils::SHash(product.definition.id));
        granted = user.TryGrantPurchase(product.transactionID, info.amount_coins, info.amount_cups);
        // Tied to a new grant, so a repeated delivery on a later day does not move the offer's
        // date.
        if (granted && product.definition.id == kStarterPack) user.TimeOfferOfTheDayBought(Now());
        // On disk before the store hears that the purchase is done.
        restore->FlushScheduledSaves();
    } catch (...) {
        CLog::Error("StoreManager: purchase '" + product.definition.id + "' was not granted: " +
                    Engine::ExceptionText(std::current_exception()) + "; it stays unfinished");
        return false;
    }
    return true;
}

PurchaseProcessingResult StoreManager::ProcessPurchase(const Engine::PurchaseEventArgs& args) {
    const Engine::Product& product = args.purchasedProduct;
    bool granted = false;
    if (!GrantAndSave(product, granted)) return PurchaseProcessingResult::Pending;
    if (!granted) {
        CLog::Info("StoreManager: transaction " + product.transactionID + " was granted before; finishing it");
        return PurchaseProcessingResult::Complete;
    }
    CLog::Info("ProcessPurchase: PASS. Product: '" + product.definition.id + "' transaction: " + product.transactionID);
    // A purchase without a transaction id is left out of the analytics, yet OnSuccess is still
    // raised for it.
    if (!product.transactionID.empty())
        if (auto* analytics = Manager::Analytics())
            analytics->StorePurchase(product.metadata.localizedPriceString, product.metadata.isoCurrencyCode,
                                     product.definition.id);
    OnSuccess.Invoke(args);
    return PurchaseProcessingResult::Complete;
}

void StoreManager::OnPurchaseFailed(const Engine::Product& product, Engine::PurchaseFailureReason reason) {
    OnFailed.Invoke(product, reason);
}

void StoreManager::OnPurchaseDeferred(const Engine::Product& product) {
    CLog::Info("StoreManager: purchase of '" + product.definition.id + "' waits for approval");
    OnDeferred.Invoke(product);
}

}  // namespace Kalvo::Managers
