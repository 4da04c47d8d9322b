/*
 * Takes the advert service through initialization, loading, showing and closing on a headless
 * front end. Its callbacks are logged as short strings, so a test can compare the whole sequence
 * at once. Time passes by running frames until the engine clock has moved far enough. Initialize,
 * Load and Show must succeed in that order; a step taken too early ends in a failure callback.
 */
#include "engine/services/AdvertService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/loop/EngineTest.h"

namespace {

using Engine::AdvertService;
using Engine::AdvertShowResult;

// The service with the content's advert scene on a headless screen, and a log of its callbacks.
class AdvertServiceTest : public EngineTesting::EngineTest {
protected:
    // The timings set here are what the waits in the tests are measured against: an advert of 5
    // seconds that can be skipped after 3, with half a second each for initialization and loading.
    // Configure runs before a test makes its first call to the service.
    AdvertServiceTest() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Engine::RegisterEngineComponents();
        Engine::FrontEndOptions o;
        o.width = 540;
        o.height = 960;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
        frontEnd->Attach();
        Engine::AdvertSettings s;
        s.seconds = 5;
        s.skippableAfter = 3;
        s.initSeconds = s.loadSeconds = 0.5;
        AdvertService::Configure(s);
        // The handlers write to calls and result through this. _c is declared after both, so the
        // connections are destroyed before the members they write to.
        _c.push_back(AdvertService::OnInitializationComplete().Connect([this] { calls.push_back("init"); }));
        _c.push_back(AdvertService::OnInitializationFailed().Connect(
            [this](const std::string& e, const std::string&) { calls.push_back("init failed " + e); }));
        _c.push_back(AdvertService::OnLoaded().Connect([this](const std::string& p) { calls.push_back("loaded " + p); }));
        _c.push_back(AdvertService::OnFailedToLoad().Connect(
            [this](const std::string& p, const std::string& e, const std::string&) { calls.push_back("load failed " + p + " " + e); }));
        _c.push_back(AdvertService::OnShowError().Connect(
            [this](const std::string& p, const std::string&) { calls.push_back("show error " + p); }));
        _c.push_back(AdvertService::OnShowStart().Connect([this](const std::string& p) { calls.push_back("start " + p); }));
        _c.push_back(AdvertService::OnShowFinished().Connect([this](const std::string& p, AdvertShowResult r) {
            calls.push_back("finished " + p + " " + Engine::ToString(r));
            result = r;
        }));
    }

    // Runs frames until the engine clock has advanced by s seconds. The small tolerance keeps a
    // rounding error in the clock from adding one more frame.
    void Seconds(double s) {
        const double end = Engine::Time::realtimeAsDouble() + s;
        while (Engine::Time::realtimeAsDouble() < end - 1e-6) frontEnd->RunFrame();
    }
    // Brings the service to the point where Show can succeed. Initialization and loading take 0.5
    // seconds each, so each is given 0.6. ASSERT_TRUE needs a void function and leaves this helper
    // alone, not the test that called it.
    void ReadyToShow(const char* placement) {
        AdvertService::Initialize("game", true, true);
        Seconds(0.6);
        AdvertService::Load(placement);
        Seconds(0.6);
        ASSERT_TRUE(AdvertService::IsReady(placement));
    }
    // Looks the part up afresh on each call, because the advert's objects come and go with the
    // show. Null means that the root or the path was not found.
    static Engine::GameObject* Part(const char* path) {
        auto* root = Engine::GameObject::Find("AdvertRoot");
        auto* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // A part that does not exist counts as not shown, just like an inactive one, so a false result
    // does not prove that the advert scene is there.
    static bool Shown(const char* path) { return Part(path) && Part(path)->activeInHierarchy(); }

    std::unique_ptr<Engine::FrontEnd> frontEnd;
    std::vector<std::string> calls;
    std::optional<AdvertShowResult> result;

private:
    std::vector<Engine::Connection> _c;
};

TEST_F(AdvertServiceTest, AnAdvertCountsDownOffersSkipThenCloseAndFinishesWhenClosed) {
    ReadyToShow("reward");
    AdvertService::Show("reward");
    EXPECT_FALSE(AdvertService::IsReady("reward"));  // one load, one show
    ASSERT_TRUE(AdvertService::IsShowing());
    frontEnd->RunFrame();
    EXPECT_EQ(Part("Stage/Badge/Seconds")->GetComponent<Engine::Text>()->text(), "5");
    EXPECT_FALSE(Shown("Stage/Skip"));
    EXPECT_FALSE(Shown("Stage/Close"));
    // About 2.5 of the 5 seconds are left, and the badge must read 3, not 2.
    Seconds(2.5);
    EXPECT_EQ(Part("Stage/Badge/Seconds")->GetComponent<Engine::Text>()->text(), "3");
    // Now about 3.5 seconds in: past the 3 after which skipping is allowed, but short of the full
    // 5.
    Seconds(1);
    EXPECT_TRUE(Shown("Stage/Skip"));
    {
        const std::string png = (dir() / "advert.png").string();
        ASSERT_TRUE(frontEnd->Screenshot(png));
        // With the variable set, a second picture goes to the folder it names; the result of that
        // call is not checked.
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS")) frontEnd->Screenshot(std::string(keep) + "/advert.png");
        Engine::RgbaImage img;
        ASSERT_TRUE(Engine::ReadPng(png, img));
        EXPECT_EQ(img.width, 540);
    }
    // About 5.5 seconds in, the advert has run its length: the skip button and the countdown give
    // way to the close button.
    Seconds(2);
    EXPECT_FALSE(Shown("Stage/Skip"));
    EXPECT_FALSE(Shown("Stage/Badge/Seconds"));
    ASSERT_TRUE(Shown("Stage/Close"));
    EXPECT_FALSE(result);  // the player closes it
    // The result is there as soon as Press returns, while the removal of the scene is checked
    // after one more frame.
    Part("Stage/Close")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(result, AdvertShowResult::Finished);
    frontEnd->RunFrame();
    EXPECT_EQ(Engine::GameObject::Find("AdvertRoot"), nullptr);
    EXPECT_FALSE(AdvertService::IsShowing());
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "loaded reward", "start reward", "finished reward FINISHED"}));
}

TEST_F(AdvertServiceTest, SkippingBeforeTheEndReportsSkipped) {
    ReadyToShow("inter");
    AdvertService::Show("inter");
    // 3.2 seconds lies between the 3 that allow a skip and the 5 that end the advert, so the press
    // counts as a skip.
    Seconds(3.2);
    ASSERT_TRUE(Shown("Stage/Skip"));
    Part("Stage/Skip")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(result, AdvertShowResult::Skipped);
}

// Covers two stages. Before initialization both Load and Show fail; after it, Show still fails
// because nothing has been loaded. Failures arrive as callbacks, so a frame is run before the log
// is compared.
TEST_F(AdvertServiceTest, WhatIsNotInitializedOrLoadedFailsThroughItsCallbacks) {
    AdvertService::Load("reward");
    AdvertService::Show("reward");
    frontEnd->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"load failed reward INITIALIZE_FAILED", "show error reward"}));
    calls.clear();
    AdvertService::Initialize("game", true, true);
    Seconds(0.6);
    AdvertService::Show("reward");
    frontEnd->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "show error reward"}));
    EXPECT_EQ(Engine::GameObject::Find("AdvertRoot"), nullptr);

}

TEST_F(AdvertServiceTest, AnAdvertSceneThatCannotLoadIsAShowError) {
    // Configure takes a whole settings object, so the current one is copied and changed in one
    // place; this keeps the short timings that ReadyToShow relies on.
    auto settings = AdvertService::Settings();
    settings.scene = "Scenes/NoSuchAdvert.scene";
    AdvertService::Configure(settings);
    ReadyToShow("reward");
    // Drops the entries for initialization and loading, which succeed even with a missing scene:
    // the fault comes to light at Show.
    calls.clear();
    AdvertService::Show("reward");
    frontEnd->RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"show error reward"}));
    EXPECT_FALSE(AdvertService::IsShowing());
}

TEST_F(AdvertServiceTest, AnEmptyGameIdFailsTheInitialization) {
    AdvertService::Initialize("", true, true);
    // Twice the configured initialization time, so a success reported late would also land in the
    // log.
    Seconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"init failed INTERNAL_ERROR"}));
    EXPECT_FALSE(AdvertService::IsInitialized());
}

// Built on the plain engine fixture, since AdvertServiceTest calls Configure in its constructor
// and here the settings have to come from the file.
class AdvertSettingsTest : public EngineTesting::EngineTest {};

TEST_F(AdvertSettingsTest, TheSettingsFileOfTheConfigFolderChoosesTheOutcome) {
    std::filesystem::create_directories(dir() / "config");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Settings is first asked for.
    std::ofstream(dir() / "config/adverts.json") << R"({"outcome": "skipped", "seconds": 1, "skippableAfter": 0.5})";
    EXPECT_EQ(AdvertService::Settings().outcome, "skipped");
    EXPECT_DOUBLE_EQ(AdvertService::Settings().seconds, 1);
}

}  // namespace
