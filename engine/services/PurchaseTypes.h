#pragma once
// The purchase service's vocabulary: product kinds, the reasons an initialization or a purchase
// fails (numbered as platform stores number them), and a product as the service describes it.
#include <string>
#include <string_view>

namespace Engine {

enum class ProductKind { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

// What the listener answers for a delivered purchase: Complete finishes the transaction, Pending
// keeps it open until ConfirmPendingPurchase (or delivers it again at the next start).
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

// "PurchasingUnavailable", ...; the number as text outside the enumeration.
std::string ToString(InitializationFailureReason reason);
std::string ToString(PurchaseFailureReason reason);
// The reason named `name`; false when there is none.
bool TryParse(std::string_view name, InitializationFailureReason& reason);
bool TryParse(std::string_view name, PurchaseFailureReason& reason);

struct ProductDefinition {
    std::string id;               // the game's product id
    std::string storeSpecificId;  // the store's own id (the same as `id` unless the store says otherwise)
    ProductKind kind = ProductKind::Consumable;
};

// Texts in the player's language, as the store formats them.
struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    std::string localizedPriceString;  // "$0.99", "99,00 ₽"
    std::string isoCurrencyCode;       // "USD"
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set on a delivered purchase; the receipt is proof of payment and is never logged.
    std::string transactionID;
    std::string receipt;
};

struct PurchaseEventArgs {
    Product purchasedProduct;
};

}  // namespace Engine
