#pragma once
// The in-app store service: initializes the purchase service with the product list, grants every
// purchase it delivers exactly once (remembered by transaction id in the user profile, saved
// before the purchase is acknowledged) and relays purchase outcomes to whoever listens — the store
// screen when it is open.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/services/PurchaseService.h"
#include "game/core/Manager.h"
#include "game/economy/StoreItemsProvider.h"
#include "game/persistence/DateTime.h"

namespace Kalvo::Managers {

class StoreManager final : public Manager, public Engine::IStoreListener {
public:
    // The pack that is the offer of the day; buying it shows the regular offer until tomorrow.
    static constexpr const char* kStarterPack = "starter_pack";

    // Starts initializing at once (not awaited). The user profile must be restored already:
    // purchases left unfinished earlier are granted as soon as the service delivers them.
    explicit StoreManager(std::unique_ptr<Engine::IPurchaseService> service);
    ~StoreManager() override;

    // A purchase was granted (raised once per transaction, after its grant was saved).
    Engine::Event<const Engine::PurchaseEventArgs&> OnSuccess;
    Engine::Event<const Engine::Product&, Engine::PurchaseFailureReason> OnFailed;
    // The payment waits for approval; the purchase is delivered at a later start.
    Engine::Event<const Engine::Product&> OnDeferred;

    bool IsInitialized() const { return _initialized; }
    bool IsInitializingNow() const { return _purchasingTCS.has_value(); }
    bool WasInternetAvailable() const { return _hasInternet; }
    // The running initialization, or a completed task carrying IsInitialized().
    Engine::Task<bool> TaskInitialization() const;
    const Model::DB::StoreItemsProvider& ItemsProvider() const { return *_productProvider; }
    Engine::IStoreController* StoreController() const { return _controller; }

    // Refused (with an error line) when initialized already or while an initialization runs,
    // including its reachability test.
    Engine::Task<> InitializeAsync();
    void BeginInitializePurchasing();

    // The reachability test run before initializing; unset: the engine's internet reachability.
    static inline std::function<Engine::Task<bool>()> TestInternetAsync;
    // The store's clock (the offer of the day); unset: the local wall clock.
    static inline std::function<Utils::DateTime()> Clock;
    static Utils::DateTime Now() { return Clock ? Clock() : Utils::DateTime::Now(); }
    // Whether `t` falls on the same local calendar date as Now().
    static bool IsToday(Utils::DateTime t);
    static Engine::Task<bool> ReachableAsync();

    void OnInitialized(Engine::IStoreController& controller) override;
    void OnInitializeFailed(Engine::InitializationFailureReason reason) override;
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const Engine::Product& product, Engine::PurchaseFailureReason reason) override;
    void OnPurchaseDeferred(const Engine::Product& product) override;

private:
    void EndInitialization(bool result);
    // False when the grant could not be made or saved: the purchase then stays unfinished.
    bool GrantAndSave(const Engine::Product& product, bool& granted);

    Engine::IStoreController* _controller = nullptr;
    std::unique_ptr<Engine::IPurchaseService> _service;
    const Model::DB::StoreItemsProvider* _productProvider = nullptr;
    std::optional<Engine::TaskCompletionSource<bool>> _purchasingTCS;
    bool _initialized = false;
    bool _hasInternet = false;
};

}  // namespace Kalvo::Managers
