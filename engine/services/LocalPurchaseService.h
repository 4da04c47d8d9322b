#pragma once
// A purchase service that behaves like a platform store from local configuration: whether
// initialization succeeds, each product's localized title, description, price and currency,
// whether the product can be bought, and how its purchase ends (paid, cancelled, failed for a
// reason, or deferred). Every payment is kept in a ledger file, marked finished once the game
// acknowledges it, so a purchase the game never acknowledged is delivered again at the next start,
// as stores do.
//
// Configuration (JSON):
//   { "initialization": "Success" | <InitializationFailureReason>, "delayMs": 400,
//     "products": [ { "id": "coins.small", "storeSpecificId": "com.example.coins.small",
//       "available": true, "title": {"en": "..."}, "description": {"en": "..."},
//       "price": {"en": {"text": "$0.99", "currency": "USD"}},
//       "outcome": "Success" | "Pending" | <PurchaseFailureReason> } ] }
// Texts are picked by language, falling back to "en", then to the first one given.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskHost.h"
#include "engine/services/PurchaseService.h"

namespace Engine {

class LocalPurchaseService final : public IPurchaseService, public IStoreController, public TaskHost {
public:
    struct Options {
        std::string configurationJson;
        std::filesystem::path ledgerFile;
        std::function<std::string()> language;  // the player's language when initialization runs
        // Called after each write of the ledger file (a payment, a finish), to watch the steps.
        std::function<void()> ledgerWritten;
    };

    // A configuration that does not parse is an ArgumentError naming what is wrong.
    explicit LocalPurchaseService(Options options);
    ~LocalPurchaseService() override;

    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) override;

    const std::vector<Product>& products() const override { return _products; }
    const Product* WithID(std::string_view id) const override;
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product) override;

    // One payment of the ledger file.
    struct Transaction {
        std::string productId;
        std::string transactionID;
        std::string receipt;
        bool deferred = false;  // waits for approval; delivered at the next start
        bool finished = false;  // acknowledged by the game
    };
    static std::vector<Transaction> ReadLedger(const std::filesystem::path& file);

private:
    struct Configured {
        std::string storeSpecificId;
        bool available = true;
        std::map<std::string, std::string> title, description, priceText, currency;
        std::string outcome = "Success";
    };

    Task<> InitializeAsync(IStoreListener* listener, std::vector<ProductDefinition> definitions);
    Task<> PurchaseAsync(Product product);
    void Finish(const std::string& transactionID);
    void Deliver(const Transaction& t);
    std::string Pick(const std::map<std::string, std::string>& texts) const;
    void WriteLedger(const std::vector<Transaction>& ledger) const;

    Options _options;
    std::optional<std::string> _initFailure;  // the configured reason, when initialization fails
    int _delayMs = 400;
    std::map<std::string, Configured> _configured;
    std::vector<Product> _products;
    IStoreListener* _listener = nullptr;
    bool _initialized = false;
    bool _purchasing = false;
    std::string _language;
};

}  // namespace Engine
