// The whole game in-process, headless, played by a script of taps: the first start's order of
// screens, the hub's play and restart decisions, and the way back to the hub.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "game/dialog/ReadingSettings.h"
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

// The shipped content with the story asset naming the two small stories of fixtures/ (lines only):
// links to everything else, so the game's own screens are the ones tested.
class FixtureContent {
public:
    explicit FixtureContent(const fs::path& root) : _root(root) {
        const fs::path shipped = KALVO_SOURCE_DIR "/content";
        LinkAllBut(shipped, root, "Catalog");
        LinkAllBut(shipped / "Catalog", root / "Catalog", "story");
        LinkAllBut(shipped / "Catalog/story", root / "Catalog/story", "ink.json");
        for (const char* lang : {"en", "ru"})
            fs::copy_file(fs::path(KALVO_SOURCE_DIR "/tests/app/kalvo/fixtures") / ("hub." + std::string(lang) + ".json"),
                          root / "Catalog/story" / ("hub." + std::string(lang) + ".json"));
        std::ofstream(root / "Catalog/story/ink.json") << R"({"_hash": {"_str": "story-ink"}, "_storyID": "redline",
 "_versions": [{"version": {"_str": "1.0"}, "storyLocalizations": [
   {"lang": {"_str": "en"}, "textJson": "Catalog/story/hub.en.json"},
   {"lang": {"_str": "ru"}, "textJson": "Catalog/story/hub.ru.json"}]}],
 "_defaultProfile": "Catalog/story/default-profile.json"})";
        Engine::Resources::SetContentDir(root);
    }
    ~FixtureContent() { Engine::Resources::SetContentDir(""); }

private:
    static void LinkAllBut(const fs::path& from, const fs::path& to, const std::string& except) {
        fs::create_directories(to);
        for (const auto& e : fs::directory_iterator(from))
            if (e.path().filename() != except) fs::create_directory_symlink(e.path(), to / e.path().filename());
    }
    fs::path _root;
};

class GameLoopTest : public EngineTesting::EngineTest {
protected:
    GameLoopTest() { Kalvo::App::RegisterGameTypes(); }
    // A clean engine and empty folders, as before a first start.
    void FirstStart() {
        Engine::Reset();
        for (const char* folder : {"data", "config"}) fs::remove_all(dir() / folder);
        Kalvo::App::RegisterGameTypes();
    }

    FixtureContent content{dir() / "content"};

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
            out.push_back({"line " + std::to_string(i), [this] { return NewLine(); },
                           [this] {
                               if (auto* text = ShownText()) read.push_back(text->text());
                               Continue()->GetComponent<Engine::Button>()->Press();
                           }});
        return out;
    }
    // The shown line whose panel waits for its tap (a panel's button stays after its bubble went).
    static Engine::Text* ShownText() {
        for (const std::string panel : {"Dialog1", "Dialog2", "Narator"}) {
            if (!Pressable("GameUI", "Stage/DialogPanels/" + panel + "/Continue")) continue;
            for (const char* bubble : {"/Bubble", "/BustBubble"})
                if (auto* o = Shown("GameUI", "Stage/DialogPanels/" + panel + bubble + "/Message"))
                    return o->GetComponent<Engine::Text>();
        }
        return nullptr;
    }
    static Engine::GameObject* Continue() {
        auto* text = ShownText();
        // Message → bubble → panel → its Continue.
        return text ? &text->transform().parent()->parent()->Find("Continue")->gameObject() : nullptr;
    }
    // A line other than the last one read waits for its tap (the stories' lines differ).
    bool NewLine() const {
        auto* text = ShownText();
        return text && !text->text().empty() && (read.empty() || text->text() != read.back());
    }
    // Once the next line waits for its tap, the menu's Back.
    std::vector<Step> BackToTheHub() {
        return {{"the next line", [this] { return NewLine(); },
                 [this] { waiting = ShownText()->text(); }},
                Tap("GameUI", "Stage/GameMenu/Open", 0.5f), Tap("GameUI", "Stage/GameMenu/Entries/Back", 1)};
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
        // Lines appear at once, so that one tap reads each on.
        auto reading = Kalvo::View::DialogSystem::ReadingSettings::Load();
        reading.textSpeed = 0;
        reading.Save();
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
    std::string waiting;            // the line on screen when Back was pressed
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
        // Back leaves the restore point after the last line read: the line that waited comes again.
        if (c.resumes) {
            EXPECT_EQ(read[3], waiting);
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
    EXPECT_EQ(read[0], "The night market is loud tonight.");
}

}  // namespace
