/*
 * Gives economy tests their common ground: building the object sets the content directory,
 * registers component types and pins the date, and a reward manager over Table() exists from the
 * start. The ads manager is created when a test calls StartAds. Coins, Cups and SetCups read their
 * task results at once, whereas Await and Seconds tick the main loop until a task is done or a
 * time has passed.
 */
#pragma once
// The economy on the virtual clock: the profiles, a reward table of the test's own, the ads
// manager over the local advert service (quick to initialize and load, a two-second advert),
// the content's advert scene, and dates pinned to a known noon that advance with the frames.
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/AdvertService.h"
#include "game/economy/AdsManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/RewardManager.h"
#include "game/ui/UiTypes.h"
#include "tests/game/persistence/ProfileWorld.h"

namespace KalvoTest {

class EconomyWorld : public ProfileWorld {
protected:
    using DateTime = Kalvo::Utils::DateTime;
    using ERewardType = Kalvo::Model::DB::ERewardType;
    using AdsManager = Kalvo::Managers::AdsManager;

    // 10 March 2026, 12:00 on the local clock.
    static constexpr DateTime kNoon = DateTime::FromLocalUnix(1773144000);

    // Default member initializers run before this body, so the reward manager is already
    // constructed when the content directory and the date are set.
    EconomyWorld() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Engine::RegisterEngineComponents();
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::RegisterEconomyTypes();
        DateTime::SetNow(kNoon);
    }

    // Small numbers keep the sums easy: at most 2 refilled cups, one per 20 seconds. A row holds
    // type, cups and coins, so Daily gives 1 cup and 40 coins. CupTimer must stay last, since a
    // test removes it with pop_back.
    static std::shared_ptr<Kalvo::Model::DB::RewardsInfoProvider> Table() {
        auto t = std::make_shared<Kalvo::Model::DB::RewardsInfoProvider>();
        t->_maxCups = 2;
        t->_secondsPerCup = 20;
        t->_rewards = {{ERewardType::ChapterComplete, 0, 60},
                       {ERewardType::AdWatched, 0, 25},
                       {ERewardType::Daily, 1, 40},
                       {ERewardType::CupTimer, 2, 0}};
        return t;
    }
    static AdsManager::Settings AdSettings() {
        AdsManager::Settings s;
        s.isEnabled = true;
        s.gameIdAndroid = "kalvo-test";
        s.idRewardedAndroid = "Rewarded_Android";
        s.idInterstitialAndroid = "Interstitial_Android";
        return s;
    }
    static Engine::AdvertSettings Adverts(std::string outcome = "watch") {
        Engine::AdvertSettings a;
        a.outcome = std::move(outcome);
        a.seconds = 2;
        a.skippableAfter = 1;
        a.initSeconds = a.loadSeconds = 0.1;
        return a;
    }
    // The ads manager with the service configured first.
    void StartAds(const Engine::AdvertSettings& adverts = Adverts(), AdsManager::Settings settings = AdSettings()) {
        Engine::AdvertService::Configure(adverts);
        ads = std::make_unique<AdsManager>(std::move(settings));
    }

    int Coins() { return User().GetCoinsAsync().Result(); }
    int Cups() { return User().GetCupsAsync().Result(); }
    // Moves the balance by the difference through the ordinary add and spend calls. Spending may
    // restart the refill period, so a test that needs a certain TimeCupUsed has to set it after
    // this call.
    void SetCups(int cups) {
        const int now = Cups();
        if (cups > now) User().TryAddCupsAsync(cups - now).Result();
        else User().TrySpendCupsAsync(now - cups).Result();
    }

    template <class T>
    static T Await(const Engine::Task<T>& task, int maxFrames = 2000) {
        // The frame limit turns a task that hangs into a failed expectation rather than an endless
        // loop.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Engine::MainLoop().Tick();
        EXPECT_TRUE(task.IsCompleted());
        // Result() is called for void tasks too, so that an exception stored in the task reaches
        // the test.
        if constexpr (!std::is_void_v<T>) return task.Result();
        else task.Result();
    }
    static void Seconds(double s) {
        // The small tolerance in the loop below keeps rounding in the summed frame times from
        // costing one frame too many.
        const double end = Engine::Time::realtimeAsDouble() + s;
        while (Engine::Time::realtimeAsDouble() < end - 1e-6) Engine::MainLoop().Tick();
    }

    std::unique_ptr<Kalvo::Managers::RewardManager> rewards = std::make_unique<Kalvo::Managers::RewardManager>(Table());
    // Null until StartAds is called.
    std::unique_ptr<AdsManager> ads;
};

}  // namespace KalvoTest
