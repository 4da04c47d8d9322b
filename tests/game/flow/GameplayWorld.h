#pragma once
// The game screen as the gameplay flow brings it up: the persons' world with the object locator,
// the interface language and the scene loader, the content pack's GameUI scene loaded by the flow,
// on a headless front end on the virtual clock; taps go through the front end as a player's do.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/ReadFile.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioComponents.h"
#include "game/cinematics/CinematicsTypes.h"
#include "game/core/ApplicationRunner.h"
#include "game/customization/CustomizationTypes.h"
#include "game/dialog/DialogTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameplayFlow.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/FileManager.h"
#include "game/story/InkCommandBase.h"
#include "tests/game/persons/PersonsWorld.h"
#include "tests/game/story/StoryFixtures.h"

namespace KalvoTest {

// The start scene's black screen, which the scene loader fades through on a visit.
inline const char* kStartBlackScreen = R"({ "objects": [
  { "id": 1, "name": "InitUIRoot", "tag": "InitUIRoot", "active": true, "children": [2] },
  { "id": 2, "name": "Black", "components": [
      { "type": "Image", "fields": { "color": {"r": 0, "g": 0, "b": 0, "a": 0}, "raycastTarget": false } },
      { "type": "UIOverlayBlackScreen", "fields": { "_bg": {"ref": 2, "component": "Image"} } } ] }
] })";

class GameplayWorld : public PersonsWorld {
protected:
    using GameplayFlow = Kalvo::Model::Flowables::GameplayFlow;

    GameplayWorld() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::View::DialogSystem::RegisterDialogTypes();
        Kalvo::View::RegisterEconomyTypes();
        Kalvo::RegisterFlowComponents();
        Kalvo::Controller::RegisterCinematicsTypes();
        Kalvo::Audio::RegisterAudioComponents();
        Kalvo::Model::Customization::RegisterCustomizationTypes();  // the story scenes' car places
        Engine::FrontEndOptions o;
        o.width = 540;
        o.height = 960;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
        loader = &Engine::GameObject::Create("SceneLoader").AddComponent<Kalvo::Managers::SceneLoader>();
        loader->_gameUI = Kalvo::SceneField("Scenes/GameUI.scene");
        frontEnd->Attach();
    }

    // A flow over a fixture story (tests/game/story/fixtures), logging the commands it starts.
    std::unique_ptr<GameplayFlow> MakeFlow(const std::string& fixture) {
        std::string story = StoryFixture(fixture);
        std::string profile = ReadText(KALVO_SOURCE_DIR "/content/Catalog/story/default-profile.json");
        auto flow = std::make_unique<GameplayFlow>([story, profile]() -> Engine::Task<GameplayFlow::StoryTexts> {
            co_return GameplayFlow::StoryTexts{story, profile};
        });
        started.clear();
        connections.push_back(flow->OnCommandStarted.Connect([this](const GameplayFlow::Command& c, int, bool warmup) {
            started.push_back((warmup ? "warmup " : "") + Describe(c));
        }));
        return flow;
    }

    // Activates the flow and runs it, with the application's token of the moment.
    static Engine::Task<> Play(GameplayFlow& flow) {
        co_await flow.ActivateAsync(Kalvo::Controller::ApplicationRunner::AppToken());
        co_await flow.FlowAsync(Kalvo::Controller::ApplicationRunner::AppToken());
    }
    void Leave(GameplayFlow& flow) {
        auto done = flow.DeactivateAsync({});
        for (int i = 0; i < 600 && !done.IsCompleted(); ++i) frontEnd->RunFrame();
        done.Result();
        Run(2);  // the game screen goes with the frame
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) frontEnd->RunFrame();
    }
    void RunSeconds(float s) {
        const float end = Engine::Time::time() + s;
        while (Engine::Time::time() < end) frontEnd->RunFrame();
    }
    // Frames until the flow has started `n` commands (or 20 s of game time went by).
    void RunUntilStarted(std::size_t n) {
        const float end = Engine::Time::time() + 20;
        while (started.size() < n && Engine::Time::time() < end) frontEnd->RunFrame();
        ASSERT_GE(started.size(), n);
    }

    static Engine::GameObject* Find(const std::string& path) {
        auto* root = Engine::GameObject::Find("UIRoot");
        auto* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        auto* o = Find(path);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& path) {
        auto* o = Find(path);
        ASSERT_TRUE(o) << path;
        frontEnd->InjectTap(o->GetComponent<Engine::RectTransform>()->screenRect());
        Run(1);
    }
    // The continue button of the panel that waits for the player, after a reader's pause.
    void TapContinue() {
        RunSeconds(1);
        for (const char* panel : {"Dialog1", "Dialog2", "Narator", "EroCard"}) {
            const std::string path = std::string("Stage/DialogPanels/") + panel + "/Continue";
            if (Shown(path)) return Tap(path);
        }
        FAIL() << "no continue button on screen";
    }
    // Taps every line that waits until the play ends (or 60 s of game time went by).
    void TapToTheEnd(const Engine::Task<>& play) {
        const float end = Engine::Time::time() + 60;
        while (!play.IsCompleted() && Engine::Time::time() < end) {
            frontEnd->RunFrame();
            for (const char* panel : {"Dialog1", "Dialog2", "Narator"})
                if (Shown(std::string("Stage/DialogPanels/") + panel + "/Continue")) {
                    TapContinue();
                    break;
                }
        }
        ASSERT_TRUE(play.IsCompleted());
    }
    // Opens the in-game menu and presses Back.
    void PressBack() {
        RunSeconds(2.5f);  // the open button comes back a little after the menu shows
        Tap("Stage/GameMenu/Open");
        RunSeconds(1);
        Tap("Stage/GameMenu/Entries/Back");
    }

    // Every file of the data folder with its last write time.
    // The save files as they are on disk, once the restore points written so far have landed.
    std::map<std::string, std::filesystem::file_time_type> SaveFiles() const {
        if (auto* files = Kalvo::Managers::Manager::Files()) files->Flush();
        std::map<std::string, std::filesystem::file_time_type> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(data.path()))
            if (e.is_regular_file()) out[e.path().string()] = e.last_write_time();
        return out;
    }

    std::unique_ptr<Engine::FrontEnd> frontEnd;
    Kalvo::Managers::SceneLoader* loader = nullptr;
    std::unique_ptr<Kalvo::Managers::ObjectLocator> objects = std::make_unique<Kalvo::Managers::ObjectLocator>();
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> localization =
        std::make_unique<Kalvo::Managers::UILocalizationManager>();
    std::unique_ptr<Kalvo::Managers::AnalyticsManager> analytics = std::make_unique<Kalvo::Managers::AnalyticsManager>();
    std::vector<std::string> started;  // "[warmup ]<class> [text] (tags)" of each command started
    std::vector<Engine::Connection> connections;
};

}  // namespace KalvoTest
