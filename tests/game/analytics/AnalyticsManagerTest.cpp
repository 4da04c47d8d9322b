/*
 * Checks what the analytics manager sends by reading back the files its two outlets write. Each
 * call on the manager should add one JSON line per event to the platform file and one to the
 * attribution file, which name their values differently ("params" and "values"). The profile world
 * underneath supplies the user profile that remembers reported checkpoints.
 */
#include "game/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "tests/game/persistence/ProfileWorld.h"

using Kalvo::Analytics::EEventType;
using Kalvo::Managers::AnalyticsManager;

namespace {

// Reads one JSON object per line. A file that does not exist yet gives an empty list, since the
// stream fails at once; a malformed line makes parse throw and so fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class AnalyticsTest : public KalvoTest::ProfileWorld {
protected:
    // The file is read anew on each call, so a result holds the events written up to that moment.
    std::vector<nlohmann::json> Platform() { return Lines(Engine::AnalyticsService::File()); }
    std::vector<nlohmann::json> Attribution() { return Lines(Engine::AttributionService::File()); }

    AnalyticsManager analytics;
};

TEST_F(AnalyticsTest, EachEventGoesToBothOutletsWithItsValues) {
    analytics.CarItemPurchase("wheels", "rim_5");
    analytics.SegmentFunnel();
    const auto platform = Platform();
    const auto attribution = Attribution();
    // One purchase plus the four AnalyticSegment events, versions 1 to 4, that SegmentFunnel sends
    // in a row.
    ASSERT_EQ(platform.size(), 5u);
    ASSERT_EQ(attribution.size(), 5u);
    EXPECT_EQ(platform[0], nlohmann::json::parse(R"({"event":"CarItemPurchased","params":{"category":"wheels","item":"rim_5"}})"));
    EXPECT_EQ(attribution[0], nlohmann::json::parse(R"({"event":"CarItemPurchased","values":{"category":"wheels","item":"rim_5"}})"));
    for (int v = 1; v <= 4; ++v) {
        // The platform keeps the integer; the attribution outlet gets its text.
        EXPECT_EQ(platform[static_cast<std::size_t>(v)]["params"]["version"], v);
        EXPECT_EQ(attribution[static_cast<std::size_t>(v)]["values"]["version"], std::to_string(v));
        EXPECT_EQ(platform[static_cast<std::size_t>(v)]["event"], "AnalyticSegment");
    }
}

TEST_F(AnalyticsTest, APurchaseSendsItsPriceWithADecimalPointAndQuantityOne) {
    // Only the comma changes; the currency sign stays in the revenue text.
    analytics.StorePurchase("4,99 €", "EUR", "coins_pack_1");
    EXPECT_EQ(Platform().at(0)["params"], nlohmann::json::parse(
        R"({"af_revenue":"4.99 €","af_currency":"EUR","af_quantity":"1","af_content_id":"coins_pack_1"})"));
}

TEST_F(AnalyticsTest, ACheckpointIsReportedOncePerInstallationAndOnlyFromTheSet) {
    analytics.Checkpoint("docks_night");
    analytics.Checkpoint("docks_night");
    analytics.Checkpoint("back_alley");  // a scene outside the set
    EXPECT_TRUE(User().HasEnteredScene("docks_night"));
    EXPECT_FALSE(User().HasEnteredScene("back_alley"));
    ASSERT_EQ(Platform().size(), 1u);
    EXPECT_EQ(Platform()[0]["params"]["checkpoint"], "docks_night");

    // The entered scenes live in the user profile, so a restart remembers them.
    restore->FlushScheduledSaves();
    restore->RestoreUserProfile();
    AnalyticsManager restarted;
    restarted.Checkpoint("docks_night");
    EXPECT_EQ(Platform().size(), 1u);
}

TEST_F(AnalyticsTest, ATimedEventSendsItsWholeSecondsAndAnUnstartedOneIsAnError) {
    Engine::MainLoop().UseVirtualClock(0.1);
    Frames(1);
    analytics.BeginTimedEvent(EEventType::QTE);
    // 29 frames of 0.1 s make 2.9 s, which is sent as 2: the fraction is cut off, not rounded.
    Frames(29);
    analytics.EndTimedEvent(EEventType::QTE);
    EXPECT_EQ(Platform().at(0), nlohmann::json::parse(R"({"event":"QTE","params":{"time":2}})"));
    Engine::ScopedLogCapture log;
    // No stopwatch was begun for this type, so the call logs and sends no event.
    analytics.EndTimedEvent(EEventType::AdWatched);
    EXPECT_TRUE(log.Contains("no stopwatch found for event 'AdWatched'"));
    EXPECT_EQ(Platform().size(), 1u);
}

TEST_F(AnalyticsTest, AnOutletThatCannotStoreLogsAndTheGameGoesOn) {
    std::filesystem::create_directories(Engine::AnalyticsService::File());  // a folder where the file should be
    Engine::ScopedLogCapture log;
    analytics.AdWatched("rewarded_coins");
    EXPECT_TRUE(log.Contains("analytics event 'AdWatched' not sent: StorageFailed"));
    EXPECT_TRUE(log.Contains("Event: AdWatched"));
    // The attribution outlet still gets the event, so one failing outlet does not stop the other.
    EXPECT_EQ(Attribution().at(0)["values"]["ad_type"], "rewarded_coins");
}

}  // namespace
