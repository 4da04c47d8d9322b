/*
 * Runs the adverts manager against a configurable advert service and checks what reaches the
 * player: whether an advert is available or shown, and whether coins and the cool-down follow. The
 * fixture counts started shows by advert id, which tells an advert that never started from one
 * that started and failed. Calls return pending results that need frames to complete, so tests
 * either await them or run time forward first. The later tests cover the dice that picks a load
 * for an interstitial and the hook through which the scene loader reaches the manager.
 */
#include "game/economy/AdsManager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/ReadFile.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "game/analytics/AnalyticsManager.h"
#include "engine/ui/Button.h"
#include "game/flow/SceneLoader.h"
#include "tests/game/economy/EconomyWorld.h"

namespace {

using Engine::AdvertService;
using KalvoTest::EconomyWorld;
using EAdType = Kalvo::Managers::AdsManager::EAdType;

class AdsManagerTest : public EconomyWorld {
protected:
    AdsManagerTest() {
        // The connection is kept in a member because the handler captures this and has to stay
        // connected for the whole test.
        _started = AdvertService::OnShowStart().Connect([this](const std::string& p) { ++shows[p]; });
    }
    // Gives null while the advert scene is absent, the button does not exist or it is inactive, so
    // callers can poll it from frame to frame.
    static Engine::Button* AdvertButton(const char* name) {
        auto* root = Engine::GameObject::Find("AdvertRoot");
        if (!root) return nullptr;
        auto* t = root->transform().Find(std::string("Stage/") + name);
        return t && t->gameObject().activeInHierarchy() ? t->gameObject().GetComponent<Engine::Button>() : nullptr;
    }
    // Runs frames until the advert's button shows, then presses it.
    static void PressWhenShown(const char* name) {
        // Limited to 600 frames, so a button that never appears fails the test instead of hanging
        // it.
        for (int i = 0; i < 600 && !AdvertButton(name); ++i) Engine::MainLoop().Tick();
        ASSERT_TRUE(AdvertButton(name)) << name;
        AdvertButton(name)->Press();
    }

    // Reading a missing id with [] inserts it with 0. Tests that check for an empty map therefore
    // do so without indexing it first.
    std::map<std::string, int> shows;

private:
    Engine::Connection _started;
};

TEST_F(AdsManagerTest, AvailabilityWaitsForTheInitializationAndLoadsARewardedAdvert) {
    StartAds();
    EXPECT_FALSE(AdvertService::IsInitialized());
    auto available = ads->GetRewardedAdAvailability();
    // The call is made before the service is up, so it has to stay pending rather than answer no.
    EXPECT_FALSE(available.IsCompleted());
    EXPECT_TRUE(Await(available));
    EXPECT_TRUE(AdvertService::IsReady("Rewarded_Android"));
}

class AdvertFailures : public AdsManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdvertFailures, AFailedInitializationOrLoadMakesNoAdvertAvailable) {
    // True breaks the initialization and false the loading, so exactly one of the two fails in
    // each run.
    const bool initializationFails = GetParam();
    auto adverts = Adverts();
    adverts.failInitialization = initializationFails;
    adverts.failLoading = !initializationFails;
    Engine::ScopedLogCapture log;
    StartAds(adverts);
    EXPECT_FALSE(Await(ads->GetRewardedAdAvailability()));
    // A failed service must make ShowAd answer false as well, without a show being started.
    EXPECT_FALSE(Await(ads->ShowAd(true)));
    EXPECT_TRUE(shows.empty());
    if (!initializationFails) {
        EXPECT_TRUE(log.Contains("Ads Exception catch: Error loading Ad. 'Rewarded_Android' | NO_FILL |"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvertFailures, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Initialization" : "Load"); });

// One way an advert can end. With "watch" the advert stays up until a button is pressed; the rows
// with a null press end without the player.
struct Outcome {
    const char* name;
    const char* configured;
    const char* press;  // the advert's button the player presses, if any
    bool watched;
};

class AdvertOutcomes : public AdsManagerTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(AdvertOutcomes, OnlyARewardedAdvertWatchedToTheEndPaysAndStartsTheCoolDown) {
    const Outcome& o = GetParam();
    Kalvo::Managers::AnalyticsManager analytics;
    StartAds(Adverts(o.configured));
    EXPECT_TRUE(Await(ads->GetRewardedAdAvailability()));
    auto shown = ads->ShowAd(true);
    // The press has to come before the await, since a watched advert does not finish until its
    // button is pressed.
    if (o.press) PressWhenShown(o.press);
    EXPECT_EQ(Await(shown), o.watched);
    Engine::MainLoop().Tick();  // the reward is granted without being awaited
    EXPECT_EQ(shows["Rewarded_Android"], 1);
    EXPECT_EQ(Coins(), o.watched ? 25 : 0);
    // A default DateTime means no rewarded advert has been recorded, so an unwatched one must
    // leave the value untouched.
    EXPECT_EQ(User().TimeRewardedAdShown() == DateTime{}, !o.watched);
    // 10800 seconds are three hours. Without a recorded show the elapsed time has to come out at
    // least that long, so no cool-down applies.
    EXPECT_EQ(ads->GetTimeRewardedAdsShown() < 10800, o.watched);
    // Every outcome is reported, once.
    const std::string events = Engine::TryReadFile(Engine::AnalyticsService::File()).value_or("");
    // Compares the whole file, so a second event or a different advert type would fail too.
    EXPECT_EQ(events, R"({"event":"AdWatched","params":{"ad_type":"Rewarded_Android"}})"
                      "\n");
    // The advert scene is gone afterwards.
    Engine::MainLoop().Tick();
    EXPECT_EQ(Engine::GameObject::Find("AdvertRoot"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdvertOutcomes,
                         ::testing::Values(Outcome{"ClosedAtTheEnd", "watch", "Close", true},
                                           Outcome{"SkippedByThePlayer", "watch", "Skip", false},
                                           Outcome{"ConfiguredFinished", "finished", nullptr, true},
                                           Outcome{"ConfiguredSkipped", "skipped", nullptr, false},
                                           Outcome{"ConfiguredFailed", "failed", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AnAdvertIsShownOnlyWhenTheServiceIsUpAndAdvertsAreOn) {
    auto off = AdSettings();
    off.isEnabled = false;
    // The adverts are set to finish, so a false below comes from the missing initialization or the
    // setting, not from the outcome.
    StartAds(Adverts("finished"), off);
    EXPECT_FALSE(Await(ads->ShowAd(true)));  // not initialized yet
    Seconds(0.5);
    EXPECT_FALSE(Await(ads->ShowAd(true)));  // disabled
    EXPECT_TRUE(shows.empty());
}

TEST_F(AdsManagerTest, InterstitialsCanBeSwitchedOffWhileRewardedAdvertsStillWork) {
    auto settings = AdSettings();
    settings.disableNonRewardable = true;
    StartAds(Adverts("finished"), settings);
    Seconds(0.5);
    // Armed with 1, the dice would pick the very next load, so the count of 0 below is due to the
    // setting and not to chance.
    ads->SetRandomAdDice(1);
    Await(ads->TryShowRandomAdAsync());
    EXPECT_EQ(shows["Interstitial_Android"], 0);
    EXPECT_TRUE(Await(ads->ShowAd(true)));
    EXPECT_EQ(shows["Rewarded_Android"], 1);
}

TEST_F(AdsManagerTest, ArmedWithNTheDiceShowsExactlyOneInterstitialWithinTheNextNLoads) {
    StartAds(Adverts("finished"));
    Seconds(0.5);
    for (int n : {1, 2, 3, 5}) {
        for (std::uint32_t seed = 0; seed < 12; ++seed) {
            // Gives each round its own repeatable seed: seed 2 with n 3 makes 2 * 7919 + 3 =
            // 15841.
            ads->SeedDice(seed * 7919 + n);
            // The counter is shared by all rounds, so it starts again from nothing.
            shows.clear();
            ads->SetRandomAdDice(n);
            int shownAt = -1;
            // Goes three loads past n to show that the dice does not fire a second time.
            for (int load = 0; load < n + 3; ++load) {
                Await(ads->TryShowRandomAdAsync());
                // Keeps the index of the first load that showed the advert. Counting starts at 0,
                // so for n = 3 the valid values are 0, 1 and 2.
                if (shownAt < 0 && shows["Interstitial_Android"] == 1) shownAt = load;
            }
            EXPECT_EQ(shows["Interstitial_Android"], 1) << "n " << n << " seed " << seed;
            EXPECT_GE(shownAt, 0);
            EXPECT_LT(shownAt, n);
            // -1 is the disarmed state, which the dice has to return to after its one advert.
            EXPECT_EQ(ads->RandomAdDice(), -1);
        }
    }
    EXPECT_EQ(Coins(), 0);  // interstitials pay nothing
}

TEST_F(AdsManagerTest, TheSceneLoaderAsksTheRegisteredManagerAfterEachLoad) {
    StartAds(Adverts("finished"));
    Seconds(0.5);
    ads->SetRandomAdDice(1);
    ASSERT_TRUE(Kalvo::Managers::SceneLoader::TryShowRandomAd);
    Await(Kalvo::Managers::SceneLoader::TryShowRandomAd());
    EXPECT_EQ(shows["Interstitial_Android"], 1);
    // The hook is still called after the manager is destroyed, so it must not reach into the old
    // object.
    ads.reset();
    Await(Kalvo::Managers::SceneLoader::TryShowRandomAd());  // no manager: nothing happens
}

TEST_F(AdsManagerTest, AnUnknownAdvertTypeIsNotImplemented) {
    StartAds();
    EXPECT_EQ(ads->GetAdUnitId(EAdType::Interstitial), "Interstitial_Android");
    try {
        // 7 lies outside the known types. The number has to appear in the message, which is why
        // the exception is caught and read.
        ads->GetAdUnitId(static_cast<EAdType>(7));
        FAIL();
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "advert type 7");
    }
}

}  // namespace
