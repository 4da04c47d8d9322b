// The whole game in-process, headless, played by a script of taps: the first start's order of
// screens, the hub's play and restart decisions, and the way back to the hub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/loop/EngineTest.h"

namespace fs = std::filesystem;

namespace {

// One move of the script: done when `ready` first holds.
struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act = [] {};
};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class GameLoopTest : public EngineTesting::EngineTest {
protected:
    GameLoopTest() { Kalvo::App::RegisterGameTypes(); }
    // A clean engine and empty folders, as before a first start.
    void FirstStart() {
        Engine::Reset();
        for (const char* folder : {"data", "config"}) fs::remove_all(dir() / folder);
        Kalvo::App::RegisterGameTypes();
    }

    // The object at `path` below the UIRoot of the loaded scene `scene`, when it is shown.
    static Engine::GameObject* Shown(const char* scene, const std::string& path) {
        Engine::Scene* s = Engine::Scenes().FindScene(scene);
        if (!s) return nullptr;
        for (auto* root : s->RootObjects()) {
            if (root->name() != "UIRoot") continue;
            auto* t = root->transform().Find(path);
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    static bool Pressable(const char* scene, const std::string& path) {
        auto* o = Shown(scene, path);
        auto* b = o ? o->GetComponent<Engine::Button>() : nullptr;
        return b && b->IsInteractable();
    }
    static void Press(const char* scene, const std::string& path) {
        Shown(scene, path)->GetComponent<Engine::Button>()->Press();
    }
    // Waits a moment once `path` can be pressed (animations settle), then presses it.
    Step Tap(const char* scene, std::string path, float settle = 0.6f) {
        auto since = std::make_shared<float>(-1);
        return {std::string(scene) + " " + path,
                [=] {
                    if (!Pressable(scene, path)) return *since = -1, false;
                    if (*since < 0) *since = Engine::Time::time();
                    return Engine::Time::time() - *since >= settle;
                },
                [=] { Press(scene, path); }};
    }
    // The lines the game shows, tapped through until `lines` were read.
    std::vector<Step> ReadLines(int lines) {
        std::vector<Step> out;
        for (int i = 0; i < lines; ++i)
            out.push_back({"line " + std::to_string(i), [this] { return Continue() && ShownText() && !ShownText()->text().empty(); },
                           [this] {
                               if (auto* text = ShownText()) read.push_back(text->text());
                               Continue()->GetComponent<Engine::Button>()->Press();
                           }});
        return out;
    }
    static Engine::GameObject* Continue() {
        for (const char* panel : {"Dialog1", "Dialog2", "Narator"})
            if (Pressable("GameUI", std::string("Stage/DialogPanels/") + panel + "/Continue"))
                return Shown("GameUI", std::string("Stage/DialogPanels/") + panel + "/Continue");
        return nullptr;
    }
    static Engine::Text* ShownText() {
        for (const char* path : {"Dialog1/Bubble", "Dialog1/BustBubble", "Dialog2/Bubble", "Dialog2/BustBubble",
                                 "Narator/Bubble"})
            if (auto* o = Shown("GameUI", std::string("Stage/DialogPanels/") + path + "/Message"))
                return o->GetComponent<Engine::Text>();
        return nullptr;
    }
    std::vector<Step> BackToTheHub() {
        return {Tap("GameUI", "Stage/GameMenu/Open", 2.5f), Tap("GameUI", "Stage/GameMenu/Entries/Back", 1)};
    }

    // Runs the game until every step has run (then a few frames more) or the frames run out.
    void Play(std::vector<Step> steps, int maxFrames = 20000) {
        std::size_t next = 0;
        int after = -1;
        auto driver = Engine::MainLoop().RenderPhase().Connect([&] {
            if (next < steps.size() && steps[next].ready()) steps[next++].act();
            if (next == steps.size() && after < 0) after = 30;
            if (after > 0 && --after == 0) Engine::MainLoop().Quit();
        });
        testing::internal::CaptureStderr();
        const int status = Kalvo::App::RunSpine(Engine::FrontEndKind::Headless, maxFrames);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << err;
        if (next == steps.size()) return;
        std::string tail;
        const auto& lines = log.Lines();
        for (std::size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i) tail += lines[i].text + "\n";
        ADD_FAILURE() << "stuck before: " << steps[next].what << "\n" << err << "\nthe log ended with:\n" << tail;
    }
    std::vector<std::string> Runs() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.text.rfind("[ApplicationRunner]: run ", 0) == 0 || l.text.find("]: run ") != std::string::npos)
                if (auto at = l.text.find("run "); at != std::string::npos) out.push_back(l.text.substr(at + 4));
        return out;
    }
    bool Logged(const std::string& fragment) const { return log.Contains(fragment); }

    Engine::ScopedLogCapture log;
    std::vector<std::string> read;  // the lines read, in order
};

TEST_F(GameLoopTest, AFirstStartGoesIntroHubDownloadEpisodeAndTheBackButtonReturnsToTheHub) {
    Play(std::vector<Step>{Tap("HubMenu", "Stage/Hub/Page/Play")} + ReadLines(2) + BackToTheHub() +
         std::vector<Step>{{"the hub again", [] { return Pressable("HubMenu", "Stage/Hub/Page/Play"); }}});
    EXPECT_EQ(Runs(), (std::vector<std::string>{"IntroSceneFlow", "HubMenuFlow", "DownloadFlow", "GameplayFlow",
                                                "HubMenuFlow"}));
    EXPECT_TRUE(Logged("BenchmarkTest: Result: 'High'")) << "the first start measures the device";
    EXPECT_TRUE(Logged("All bundles cached")) << "the shipped pack needs no download";
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[0].empty());
    EXPECT_TRUE(Pressable("HubMenu", "Stage/Hub/Page/Restart")) << "a story save exists now";
}

TEST_F(GameLoopTest, TheArrowsTurnTheHubToTheTrailerPageAndBack) {
    bool mainHidden = false;
    Step trailer = Tap("HubMenu", "Stage/Trailer/Watch");
    trailer.act = [&] { mainHidden = !Shown("HubMenu", "Stage/Hub/Page/Play") ||
                                     !Pressable("HubMenu", "Stage/Hub/Page/Play"); };
    Play({Tap("HubMenu", "Stage/StorySelect/Prev", 1.5f), trailer, Tap("HubMenu", "Stage/StorySelect/Next", 0.6f),
          {"the main page", [] { return Shown("HubMenu", "Stage/Hub/Page/Cover") && !Shown("HubMenu", "Stage/Trailer"); }}});
    EXPECT_TRUE(mainHidden);
}

TEST_F(GameLoopTest, TheHubResumesTheEpisodeOrRestartsTheEpisodeOrTheSeason) {
    struct Case {
        const char* what;
        const char* button;  // in the restart popup; null: play
        const char* logged;
        bool resumes;
    };
    for (const Case c : {Case{"play", nullptr, nullptr, true},
                         Case{"restart the episode", "Left", "Restarting episode of 'redline'", false},
                         Case{"restart the season", "Right", "Restarting season of 'redline'", false}}) {
        SCOPED_TRACE(c.what);
        FirstStart();
        read.clear();
        std::vector<Step> choose = {Tap("HubMenu", "Stage/Hub/Page/Play")};
        if (c.button)
            choose = {Tap("HubMenu", "Stage/Hub/Page/Restart"),
                      Tap("HubMenu", std::string("Stage/Popups/Restart/Box/") + c.button)};
        Play(std::vector<Step>{Tap("HubMenu", "Stage/Hub/Page/Play")} + ReadLines(3) + BackToTheHub() + choose +
             ReadLines(1));
        ASSERT_EQ(read.size(), 4u);
        // Back leaves the restore point after the last line read; the next line follows it.
        if (c.resumes) {
            EXPECT_NE(read[3], read[0]);
            EXPECT_NE(read[3], read[2]);
        } else {
            EXPECT_EQ(read[3], read[0]) << "the story starts over";
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

// On a Russian system the game starts in Russian; English chosen in the settings changes the
// hub at once and the story of the next episode.
TEST_F(GameLoopTest, TheLanguageChosenInTheSettingsChangesTheHubAtOnceAndTheNextEpisodesStory) {
    const char* before = std::getenv("LANGUAGE");
    const std::string saved = before ? before : "";
    setenv("LANGUAGE", "ru_RU", 1);
    std::string playBefore, playAfter;
    auto playLabel = [] {
        return Shown("HubMenu", "Stage/Hub/Page/Play/Text")->GetComponent<Engine::Text>()->text();
    };
    const std::string card = "Stage/Settings/Card/";
    Step hub = Tap("HubMenu", "Stage/Hub/Page/Play"), hubBack = hub;
    hub.act = [&] { playBefore = playLabel(); };
    hubBack.act = [&] { playAfter = playLabel(); };
    Play(std::vector<Step>{hub,
                           Tap("HubMenu", "Stage/Hub/TopBar/Settings"), Tap("HubMenu", card + "LanguageRow"),
                           Tap("HubMenu", "Stage/Settings/Language/Box/En"),
                           Tap("HubMenu", "Stage/Settings/Language/Box/Close"), Tap("HubMenu", card + "Close"),
                           hubBack,
                           Tap("HubMenu", "Stage/Hub/Page/Play")} +
         ReadLines(1));
    if (before)
        setenv("LANGUAGE", saved.c_str(), 1);
    else
        unsetenv("LANGUAGE");
    EXPECT_EQ(playBefore, "Играть");
    EXPECT_EQ(playAfter, "Play");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], "Port Kalvo never sleeps on a Friday. It just changes gear.");
}

}  // namespace
