/*
 * Simulates a store from a JSON configuration that the constructor checks and turns into
 * per-product settings. Initialize and InitiatePurchase each start a coroutine that waits and then
 * answers through the listener. Initialization builds the product list, which must hold an
 * available product before a purchase can succeed. A payment goes into the ledger file before the
 * listener hears of it, and stays unfinished until Finish marks it. Unfinished entries are
 * delivered again after the next successful initialization, so the ledger, not memory, decides
 * what the game is still owed.
 */
#include "engine/services/LocalPurchaseService.h"

#include <chrono>
#include <random>

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Errors.h"
#include "engine/core/RandomSeed.h"
#include "engine/core/ReadFile.h"
#include "engine/serialize/JsonParser.h"

namespace Engine {

namespace {

using nlohmann::json;

// Copies a language-to-text object. A value that is not a string is an error naming product,
// member and language: {"en": 5} as the title of "coins.small" reports "product 'coins.small':
// title.en is not a text". Null gives an empty map.
std::map<std::string, std::string> Texts(const json& node, const char* what, const std::string& id) {
    std::map<std::string, std::string> out;
    if (node.is_null()) return out;
    if (!node.is_object()) throw ArgumentError("purchase configuration: product '" + id + "': " + what + " is not an object");
    for (const auto& [lang, value] : node.items()) {
        if (!value.is_string())
            throw ArgumentError("purchase configuration: product '" + id + "': " + what + "." + lang + " is not a text");
        out[lang] = value.get<std::string>();
    }
    return out;
}

// The member `key` when it is of `kind`; an empty value of that kind otherwise.
const json& Member(const json& node, const char* key, json::value_t kind) {
    // Static because the function returns a reference, so the empty values must outlive the call.
    static const json emptyArray = json::array(), emptyObject = json::object(), none;
    const auto it = node.find(key);
    if (it != node.end() && it->type() == kind) return *it;
    return kind == json::value_t::array ? emptyArray : kind == json::value_t::object ? emptyObject : none;
}

// Accepts the names PurchaseAsync can act on: the two that lead to a ledger entry, and every
// failure reason.
bool IsOutcome(const std::string& name) {
    PurchaseFailureReason reason{};
    return name == "Success" || name == "Pending" || TryParse(name, reason);
}

// Sixteen hex digits follow the prefix, lowest four bits first: bits ending in 0x3f give an id
// starting "LOCAL.f3". The generator is static, so it is seeded once and later ids continue its
// sequence.
std::string NewTransactionId() {
    static std::mt19937_64 random{Engine::RandomSeed::Draw("purchase ids")};
    static const char* hex = "0123456789abcdef";
    std::uint64_t bits = random();
    std::string id = "LOCAL.";
    for (int i = 0; i < 16; ++i, bits >>= 4) id += hex[bits & 15];
    return id;
}

// The receipt is JSON text, with the purchase time in whole seconds since the system clock's
// epoch.
std::string Receipt(const std::string& productId, const std::string& transactionId) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return json{{"Store", "LocalStore"}, {"TransactionID", transactionId}, {"ProductId", productId},
                {"PurchaseTime", now.count()}}
        .dump();
}

}  // namespace

LocalPurchaseService::LocalPurchaseService(Options options) : _options(std::move(options)) {
    const json config = ParseJsonObject(_options.configurationJson);
    const std::string init = config.value("initialization", "Success");
    InitializationFailureReason reason{};
    if (init != "Success") {
        // The name is checked here because InitializeAsync parses it again without looking at the
        // result.
        if (!TryParse(init, reason)) throw ArgumentError("purchase configuration: unknown initialization '" + init + "'");
        _initFailure = init;
    }
    _delayMs = config.value("delayMs", 400);
    for (const auto& p : Member(config, "products", json::value_t::array)) {
        const std::string id = p.value("id", "");
        if (id.empty()) throw ArgumentError("purchase configuration: a product has no id");
        Configured c;
        // Without a store id of its own the product uses its game id for both.
        c.storeSpecificId = p.value("storeSpecificId", id);
        c.available = p.value("available", true);
        c.title = Texts(Member(p, "title", json::value_t::object), "title", id);
        c.description = Texts(Member(p, "description", json::value_t::object), "description", id);
        for (const auto& [lang, price] : Member(p, "price", json::value_t::object).items()) {
            c.priceText[lang] = price.value("text", "");
            c.currency[lang] = price.value("currency", "");
        }
        c.outcome = p.value("outcome", "Success");
        // Must be checked before it is stored: PurchaseAsync treats a name that is neither a
        // failure reason nor "Pending" as paid.
        if (!IsOutcome(c.outcome))
            throw ArgumentError("purchase configuration: product '" + id + "': unknown outcome '" + c.outcome + "'");
        // When two products share an id, the later one replaces the earlier.
        _configured[id] = std::move(c);
    }
}

LocalPurchaseService::~LocalPurchaseService() = default;

// The map is sorted by language code, so the last fallback is the lowest code: with "fr" and "de"
// given and "ru" wanted, the "de" text is used. No texts at all give an empty string.
std::string LocalPurchaseService::Pick(const std::map<std::string, std::string>& texts) const {
    if (texts.empty()) return {};
    if (auto it = texts.find(_language); it != texts.end()) return it->second;
    if (auto it = texts.find("en"); it != texts.end()) return it->second;
    return texts.begin()->second;
}

void LocalPurchaseService::Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) {
    FireAndForget(InitializeAsync(&listener, std::move(products)), "LocalPurchaseService.Initialize");
}

Task<> LocalPurchaseService::InitializeAsync(IStoreListener* listener, std::vector<ProductDefinition> definitions) {
    co_await DelayRealtime(_delayMs);
    // Asked after the delay, and before any Pick call, which depends on it.
    _language = _options.language ? _options.language() : std::string("en");
    if (_initFailure) {
        InitializationFailureReason reason{};
        TryParse(*_initFailure, reason);
        listener->OnInitializeFailed(reason);
        co_return;
    }
    // Initializing again rebuilds the list, so pointers from WithID do not survive it.
    _products.clear();
    bool any = false;
    for (auto& d : definitions) {
        Product p;
        p.definition = d;
        // A product without configuration is still listed, but keeps availableToPurchase false, so
        // buying it ends in ProductUnavailable.
        if (auto it = _configured.find(d.id); it != _configured.end()) {
            const Configured& c = it->second;
            p.definition.storeSpecificId = c.storeSpecificId;
            p.availableToPurchase = c.available;
            p.metadata = {Pick(c.title), Pick(c.description), Pick(c.priceText), Pick(c.currency)};
            any = any || c.available;
        }
        _products.push_back(std::move(p));
    }
    // Products that are all unconfigured or unavailable count as a failed initialization; one
    // available product is enough to go on.
    if (!any) {
        listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        co_return;
    }
    // Both are set before the callback because PurchaseAsync returns without an answer unless they
    // are.
    _listener = listener;
    _initialized = true;
    listener->OnInitialized(*this);
    // What was paid for earlier and never finished comes again, one delivery per frame.
    for (const auto& t : ReadLedger(_options.ledgerFile)) {
        // The deferred flag is not tested here, which is how a purchase that ended as "Pending"
        // finally reaches the game.
        if (t.finished) continue;
        co_await NextFrame();
        Deliver(t);
    }
}

// Searches by the game's id, not the store's own. The pointer refers into _products.
const Product* LocalPurchaseService::WithID(std::string_view id) const {
    for (const auto& p : _products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void LocalPurchaseService::InitiatePurchase(const Product& product) {
    FireAndForget(PurchaseAsync(product), "LocalPurchaseService.InitiatePurchase");
}

// The product is taken by value because the coroutine goes on after InitiatePurchase has returned,
// when the caller's reference may be gone.
Task<> LocalPurchaseService::PurchaseAsync(Product product) {
    // Answers never come inside the call that asked.
    co_await NextFrame();
    if (!_initialized || !_listener) co_return;
    // One purchase at a time: a second request arriving during the delay below fails, and the
    // first goes on undisturbed.
    if (_purchasing) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::ExistingPurchasePending);
        co_return;
    }
    // Availability is read from the service's own list, not from the product the caller passed in.
    const Product* known = WithID(product.definition.id);
    if (!known || !known->availableToPurchase) {
        _listener->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
        co_return;
    }
    _purchasing = true;
    co_await DelayRealtime(_delayMs);
    _purchasing = false;
    // The lookup finds its entry because only configured products are ever marked available.
    const std::string outcome = _configured.at(product.definition.id).outcome;
    PurchaseFailureReason reason{};
    // A failure reason such as "UserCancelled" ends here, before anything is written to the
    // ledger.
    if (TryParse(outcome, reason)) {
        _listener->OnPurchaseFailed(*known, reason);
        co_return;
    }
    // Only "Success" and "Pending" get this far. The receipt is filled in afterwards because it
    // contains the new transaction id.
    Transaction t{product.definition.id, NewTransactionId(), {}, outcome == "Pending"};
    t.receipt = Receipt(t.productId, t.transactionID);
    // The money is taken here.
    auto ledger = ReadLedger(_options.ledgerFile);
    ledger.push_back(t);
    // Written before the listener is told: if the game stops between the two, the entry is found
    // unfinished and delivered at the next initialization.
    WriteLedger(ledger);
    if (t.deferred) {
        _listener->OnPurchaseDeferred(*known);
        co_return;
    }
    co_await NextFrame();
    Deliver(t);
}

// Combines the product's current description with the transaction id and receipt from the ledger.
// They go into a copy, so the entries of _products never carry a transaction. Needs _listener,
// which both callers have set or checked by then.
void LocalPurchaseService::Deliver(const Transaction& t) {
    const Product* known = WithID(t.productId);
    PurchaseEventArgs args;
    // A ledger entry may name a product that is no longer in the list; it is still delivered, with
    // its id used for both ids and without texts.
    if (known) args.purchasedProduct = *known;
    else args.purchasedProduct.definition = {t.productId, t.productId, ProductKind::Consumable};
    args.purchasedProduct.transactionID = t.transactionID;
    args.purchasedProduct.receipt = t.receipt;
    // Finished at once: the answer is the acknowledgement.
    if (_listener->ProcessPurchase(args) == PurchaseProcessingResult::Complete) Finish(t.transactionID);
}

// Works by transaction id, so it needs the product handed to ProcessPurchase; one taken from
// products() has an empty id.
void LocalPurchaseService::ConfirmPendingPurchase(const Product& product) { Finish(product.transactionID); }

// Reads the ledger afresh, so payments added since the delivery are kept. An unknown or already
// finished id changes nothing and causes no write, so confirming twice does no harm.
void LocalPurchaseService::Finish(const std::string& transactionID) {
    auto ledger = ReadLedger(_options.ledgerFile);
    bool changed = false;
    for (auto& t : ledger)
        if (t.transactionID == transactionID && !t.finished) t.finished = changed = true;
    if (changed) WriteLedger(ledger);
}

// A file that cannot be read counts as an empty ledger, and members absent from an entry take
// their defaults.
std::vector<LocalPurchaseService::Transaction> LocalPurchaseService::ReadLedger(const std::filesystem::path& file) {
    std::vector<Transaction> out;
    const auto text = TryReadFile(file);
    if (!text) return out;
    const json doc = ParseJsonObject(*text);
    for (const auto& t : Member(doc, "transactions", json::value_t::array))
        out.push_back({t.value("productId", ""), t.value("transactionID", ""), t.value("receipt", ""),
                       t.value("deferred", false), t.value("finished", false)});
    return out;
}

// Replaces the whole file, so the list passed in must hold every transaction, not just the changed
// one. The ledgerWritten callback runs after the write has returned.
void LocalPurchaseService::WriteLedger(const std::vector<Transaction>& ledger) const {
    json list = json::array();
    for (const auto& t : ledger)
        list.push_back({{"productId", t.productId}, {"transactionID", t.transactionID}, {"receipt", t.receipt},
                        {"deferred", t.deferred}, {"finished", t.finished}});
    AtomicFile::Write(_options.ledgerFile, json{{"transactions", list}}.dump(1) + "\n");
    if (_options.ledgerWritten) _options.ledgerWritten();
}

}  // namespace Engine
