#pragma once
// The platform purchase service as the game sees it: a listener that hears initialization and
// purchases, the controller that starts purchases, and the service that initializes with a
// product list. Every callback arrives on the main thread, never inside the call that caused it.
#include <string_view>
#include <vector>

#include "engine/services/PurchaseTypes.h"

namespace Engine {

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The products the store knows, in the order they were asked for.
    virtual const std::vector<Product>& products() const = 0;
    // nullptr when the store has no product with this id.
    virtual const Product* WithID(std::string_view id) const = 0;
    // Answers later through ProcessPurchase or OnPurchaseFailed (or OnPurchaseDeferred).
    virtual void InitiatePurchase(const Product& product) = 0;
    // Finishes a purchase the listener answered with Pending.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // The payment waits for approval outside the game; the purchase is delivered when it is given.
    virtual void OnPurchaseDeferred(const Product& product) = 0;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    // The listener must outlive the service or the service's last callback. After a successful
    // initialization every purchase left unfinished earlier is delivered again.
    virtual void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) = 0;
};

}  // namespace Engine
