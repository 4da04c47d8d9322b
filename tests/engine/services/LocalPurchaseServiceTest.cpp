// The local purchase service: what its configuration makes of the products and of initialization.
#include "engine/services/LocalPurchaseService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Errors.h"
#include "engine/loop/Loop.h"
#include "tests/engine/loop/EngineTest.h"

namespace {

using Engine::LocalPurchaseService;

// Records how initialization ended: controller is set on success and failed on failure, and both
// stay empty until one of the callbacks arrives. The controller is borrowed, not owned.
struct Listener final : Engine::IStoreListener {
    Engine::IStoreController* controller = nullptr;
    std::optional<Engine::InitializationFailureReason> failed;
    void OnInitialized(Engine::IStoreController& c) override { controller = &c; }
    void OnInitializeFailed(Engine::InitializationFailureReason r) override { failed = r; }
    // No test here buys anything, so this answer and the two empty handlers below just complete
    // the interface.
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::PurchaseEventArgs&) override {
        return Engine::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Engine::Product&, Engine::PurchaseFailureReason) override {}
    void OnPurchaseDeferred(const Engine::Product&) override {}
};

class LocalPurchaseServiceTest : public EngineTesting::EngineTest {
protected:
    // The config is the JSON text itself, not a path. The language is supplied as a function,
    // which captures its own copy of the string because the service can call it after Make has
    // returned.
    std::unique_ptr<LocalPurchaseService> Make(std::string config, std::string language) {
        return std::make_unique<LocalPurchaseService>(LocalPurchaseService::Options{
            std::move(config), dir() / "ledger.json", [language] { return language; }, {}});
    }
    // Initialization reports through the listener, possibly after the configured delay, so the
    // main loop runs until either outcome is recorded. A listener that still holds an earlier
    // outcome would end the wait at once.
    void Initialize(LocalPurchaseService& service, std::vector<std::string> ids) {
        std::vector<Engine::ProductDefinition> defs;
        // The product id doubles as the store id in the request, so a different store id in the
        // result must have come from the configuration.
        for (auto& id : ids) defs.push_back({id, id, Engine::ProductKind::Consumable});
        service.Initialize(listener, defs);
        Engine::MainLoop().RunUntil([&] { return listener.controller || listener.failed; }, 600);
    }
    // A member of the fixture, so it outlives the services it is handed to, which are locals of
    // the tests.
    Listener listener;
};

// The texts have gaps to fall back across. For "de" the title and price come from "en", but the
// description has no "en" entry and so comes out in Russian. The product "sold-out" is known to
// the store yet cannot be bought.
constexpr const char* kConfig = R"({"delayMs": 30, "products": [
    {"id": "coins", "storeSpecificId": "com.x.coins", "title": {"en": "Coins", "ru": "Монеты"},
     "description": {"ru": "Горсть"}, "price": {"en": {"text": "$0.99", "currency": "USD"},
                                              "ru": {"text": "99,00 ₽", "currency": "RUB"}}},
    {"id": "sold-out", "available": false, "title": {"en": "Gone"}}]})";

TEST_F(LocalPurchaseServiceTest, ProductsTakeTheirTextsInThePlayersLanguageFromTheConfiguration) {
    struct Case {
        const char* language;
        const char* title;
        const char* description;
        const char* price;
        const char* currency;
    };
    for (const Case& c : {Case{"ru", "Монеты", "Горсть", "99,00 ₽", "RUB"},
                          Case{"de", "Coins", "Горсть", "$0.99", "USD"}}) {  // no German: English, else the first
        SCOPED_TRACE(c.language);
        // The previous pass left its controller here; without the reset the wait in Initialize
        // would end before the new service had answered.
        listener = {};
        auto service = Make(kConfig, c.language);
        Initialize(*service, {"coins", "sold-out", "unknown"});
        ASSERT_TRUE(listener.controller);
        const Engine::Product* p = listener.controller->WithID("coins");
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->availableToPurchase);
        EXPECT_EQ(p->definition.storeSpecificId, "com.x.coins");
        EXPECT_EQ(p->metadata.localizedTitle, c.title);
        EXPECT_EQ(p->metadata.localizedDescription, c.description);
        EXPECT_EQ(p->metadata.localizedPriceString, c.price);
        EXPECT_EQ(p->metadata.isoCurrencyCode, c.currency);
        EXPECT_FALSE(listener.controller->WithID("sold-out")->availableToPurchase);
        // Asked for, unknown to the store: listed, never buyable.
        EXPECT_FALSE(listener.controller->WithID("unknown")->availableToPurchase);
        // All three requested ids are listed, including the two that cannot be bought.
        EXPECT_EQ(listener.controller->products().size(), 3u);
    }
}

TEST_F(LocalPurchaseServiceTest, InitializationFailsAsConfiguredOrWithoutAProductToSell) {
    // The product list is empty as well, yet the expected reason is the configured one and not
    // NoProductsAvailable, so the configured failure comes first.
    auto failing = Make(R"({"initialization": "AppNotKnown", "delayMs": 0, "products": []})", "en");
    Initialize(*failing, {"coins"});
    EXPECT_EQ(listener.failed, Engine::InitializationFailureReason::AppNotKnown);
    // Clears the first failure, which would otherwise satisfy the next wait immediately.
    listener = {};
    auto empty = Make(kConfig, "en");
    // The configuration does offer "coins", but it is not asked for here. Only the requested
    // products count, and the single one requested is unavailable.
    Initialize(*empty, {"sold-out"});
    EXPECT_EQ(listener.failed, Engine::InitializationFailureReason::NoProductsAvailable);
}

// A bad configuration is refused on construction, before Initialize is called. The cases are an
// unknown initialization value, a product without an id, an unknown outcome, a title that is not a
// string, and text that is not JSON; all give the same error type.
TEST_F(LocalPurchaseServiceTest, AConfigurationThatCannotWorkIsRefusedWithWhatIsWrong) {
    for (const char* bad : {R"({"initialization": "Sometimes"})", R"({"products": [{"title": {"en": "x"}}]})",
                            R"({"products": [{"id": "a", "outcome": "Free"}]})",
                            R"({"products": [{"id": "a", "title": {"en": 3}}]})", "not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Make(bad, "en"), Engine::ArgumentError);
    }
}

}  // namespace
