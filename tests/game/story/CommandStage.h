#pragma once
// The stage the scene, customization and episode commands play on, without the dialog screen: the
// persons' world over a content folder of its own (the shipped data assets plus small fixture
// scenes), a start scene with the black screen and the scene loader, a UI root with the loading
// overlay and the in-game popups, the story host on the "commands" fixture story, and the managers
// the commands call. Everything steps on the virtual clock.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Resources.h"
#include "engine/assets/CatalogFile.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"
#include "engine/ui/Button.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/cinematics/CinematicsTypes.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/localization/UILocalizationManager.h"
#include "game/minigames/MinigameBase.h"
#include "game/story/InkManager.h"
#include "game/ui/IngamePopups.h"
#include "game/ui/UiTypes.h"
#include "tests/game/persons/PersonsWorld.h"
#include "tests/game/story/StoryFixtures.h"

namespace KalvoTest {

// A wardrobe or garage visit that lasts until the test lets the player leave; it remembers the
// filter that was active while it ran.
class FixtureVisit final : public Engine::Component, public Kalvo::Model::Ink::IAsyncCommand {
public:
    Engine::Task<> ExecuteAsync(Engine::CancellationToken) override {
        filterSeen = Kalvo::Model::DB::ViewFilterProvider::ActiveFilter;
        ++runs;
        return _left.Task();
    }
    void Leave() { _left.SetResult(); }

    Kalvo::Utils::SHash filterSeen;
    int runs = 0;

private:
    Engine::TaskCompletionSource<> _left;
};

// A minigame that is over when the test says so, or ends by cancellation.
class FixtureMinigame final : public Kalvo::Controller::MinigameBase {
public:
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override {
        ++runs;
        _registration = token.Register([this] { _over.TrySetCanceled(); });
        return _over.Task();
    }
    void Finish() { _over.TrySetResult(); }
    int runs = 0;

private:
    Engine::TaskCompletionSource<> _over;
    Engine::CancellationRegistration _registration;
};

inline const char* kStageStart = R"({ "objects": [
  { "id": 1, "name": "InitUIRoot", "tag": "InitUIRoot", "active": true, "children": [2] },
  { "id": 2, "name": "Black", "components": [
      { "type": "Image", "fields": { "color": {"r": 0, "g": 0, "b": 0, "a": 0} } },
      { "type": "UIOverlayBlackScreen", "fields": { "_bg": {"ref": 2, "component": "Image"} } } ] },
  { "id": 3, "name": "SceneLoader", "components": [ { "type": "SceneLoader", "fields": {
      "_wardrobe": {"_path": "Assets/Scenes/Wardrobe.scene"}, "_garage": {"_path": "Assets/Scenes/Garage.scene"} } } ] }
] })";

// A popup with its three buttons (and a label for the episode-end popup).
inline std::string PopupObjects(int id, const char* name, const char* type) {
    const std::string i = std::to_string(id);
    const auto ref = [](int n, const char* c) { return R"({"ref": )" + std::to_string(n) + R"(, "component": ")" + c + R"("})"; };
    return R"({ "id": )" + i + R"(, "name": ")" + name + R"(", "active": false, "components": [ { "type": ")" + type +
           R"(", "fields": { "_btLeft": )" + ref(id + 1, "Button") + R"(, "_btRight": )" + ref(id + 2, "Button") +
           R"(, "_btClose": )" + ref(id + 3, "Button") + R"(, "_label": )" + ref(id + 4, "Text") + R"( } } ], "children": [)" +
           std::to_string(id + 1) + "," + std::to_string(id + 2) + "," + std::to_string(id + 3) + "," +
           std::to_string(id + 4) + R"(] },
  { "id": )" + std::to_string(id + 1) + R"(, "name": "Left", "components": [ { "type": "Button" } ] },
  { "id": )" + std::to_string(id + 2) + R"(, "name": "Right", "components": [ { "type": "Button" } ] },
  { "id": )" + std::to_string(id + 3) + R"(, "name": "Close", "components": [ { "type": "Button" } ] },
  { "id": )" + std::to_string(id + 4) + R"(, "name": "Label", "components": [ { "type": "Text" } ] })";
}

// The objects the game screen lends these commands: the loading overlay and the in-game popups.
inline std::string StageUI() {
    return R"({ "objects": [
  { "id": 1, "name": "UIRoot", "tag": "UIRoot", "active": true, "components": [
      { "type": "IngamePopups", "fields": { "_endEpisode": {"ref": 10, "component": "PopupEndEpisode"},
        "_end": {"ref": 20, "component": "PopupPanel"}, "_notEnoughCups": {"ref": 30, "component": "PopupPanel"} } },
      { "type": "UIOverlayPanel", "fields": { "_uiLoad": {"ref": 2, "component": "UIOverlaySceneLoad"} } } ],
    "children": [2, 4, 10, 20, 30] },
  { "id": 2, "name": "Loading", "components": [ { "type": "UIOverlaySceneLoad", "fields": {
      "_textInfo": {"ref": 3, "component": "Text"} } } ], "children": [3] },
  { "id": 3, "name": "Info", "components": [ { "type": "Text" } ] },
  { "id": 4, "name": "Menu", "active": true },
  )" + PopupObjects(10, "EndEpisode", "PopupEndEpisode") + ",\n  " + PopupObjects(20, "End", "PopupPanel") + ",\n  " +
           PopupObjects(30, "NotEnoughCups", "PopupPanel") + "\n] }";
}

// A root with a component; `extra` adds fields or more components.
inline std::string RootScene(const char* tag, const std::string& components) {
    return std::string(R"({"objects":[{"id":1,"name":"Root","tag":")") + tag + R"(","active":true,"components":[)" +
           components + "]}]}";
}

class CommandStage : public PersonsWorld {
protected:
    using SHash = Kalvo::Utils::SHash;

    CommandStage() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Engine::ComponentRegistry::Register<FixtureVisit>("FixtureVisit");
        Engine::ComponentRegistry::Register<FixtureMinigame>("FixtureMinigame");
        Kalvo::RegisterFlowComponents();
        Kalvo::View::RegisterUiTypes();
        Kalvo::Controller::RegisterCinematicsTypes();
        WriteContent();
        Engine::Scenes().LoadFromJson("Start", kStageStart);
        Engine::Scenes().LoadFromJson("GameUI", StageUI());
        Frames(1);
        ink = std::make_unique<Kalvo::Managers::InkManager>(StoryFixture("commands"));
        commands = std::make_unique<Kalvo::Managers::InkManager::Enumerator>(ink->GetEnumerator());
    }
    ~CommandStage() override {
        Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash::None;
        Engine::Catalog().Reset();
        Engine::Resources::SetContentDir("");
    }

    // Starts the next command of the story and lets it run for a frame.
    Engine::Task<> StartNext() {
        EXPECT_TRUE(commands->MoveNext());
        auto task = commands->Current()->ExecuteAsync({});
        Frames(1);
        return task;
    }
    void RunNext() { Await(StartNext()); }
    std::string NextLine() {
        EXPECT_TRUE(commands->MoveNext());
        return dynamic_cast<const Kalvo::Model::Ink::InkCommandBase&>(*commands->Current()).TagText().text();
    }

    static Kalvo::View::IngamePopups& Popups() {
        return *Engine::GameObject::Find("UIRoot")->GetComponent<Kalvo::View::IngamePopups>();
    }
    static void Press(Kalvo::View::PopupPanel* popup, const char* button) {
        ASSERT_TRUE(popup->gameObject().activeSelf());
        popup->gameObject().transform().Find(button)->gameObject().GetComponent<Engine::Button>()->Press();
        Frames(30);  // the press plays for 300 ms
    }
    static Kalvo::Managers::SceneLoader& Loader() { return *Kalvo::Managers::Manager::Scene(); }
    bool Saved(EType type) {
        return files->TryReadText(type, [](std::string&) {});
    }

    std::unique_ptr<Kalvo::Managers::ObjectLocator> locator = std::make_unique<Kalvo::Managers::ObjectLocator>();
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> localization = std::make_unique<Kalvo::Managers::UILocalizationManager>();
    std::unique_ptr<Kalvo::Managers::AnalyticsManager> analytics = std::make_unique<Kalvo::Managers::AnalyticsManager>();
    std::unique_ptr<Kalvo::Managers::InkManager> ink;
    std::unique_ptr<Kalvo::Managers::InkManager::Enumerator> commands;

private:
    // The shipped data assets, and fixture scenes: a story scene pair, the wardrobe and garage
    // with their environments and visits, a card with a timeline player and a minigame.
    void WriteContent() {
        namespace fs = std::filesystem;
        const fs::path content = dir() / "content";
        fs::create_directories(content);
        fs::copy(fs::path(KALVO_SOURCE_DIR) / "content/Catalog", content / "Catalog", fs::copy_options::recursive);
        Engine::CatalogFile shipped;
        Engine::FromJson(ReadText(KALVO_SOURCE_DIR "/content/catalog.json"), shipped);
        Engine::CatalogFile file;
        for (const auto& e : shipped.entries)
            if (e.path.starts_with("Catalog/")) file.entries.push_back(e);
        const auto scene = [&](const std::string& key, const std::string& text) {
            const std::string path = "Assets/Scenes/" + key + ".scene";
            std::ofstream(content / path) << text;
            file.entries.push_back({key, path, {}});
        };
        fs::create_directories(content / "Assets/Scenes");
        const auto loader = [](const char* type, const char* env) {
            return std::string(R"({"type":")") + type + R"(","fields":{"_environmentScene":{"_path":"Assets/Scenes/)" + env +
                   R"(.scene"}}})";
        };
        scene("docks_night", RootScene("SceneAnimationRoot", loader("EnvironmentSceneLoader", "docks_night_env")));
        scene("docks_night_env", RootScene("SceneEnvironmentRoot", ""));
        for (const char* special : {"Wardrobe", "Garage"}) {
            const std::string env = std::string(special) + "Env";
            // The visit sits on the second root: the first one has none.
            scene(special, R"({"objects":[{"id":1,"name":"Lights","active":true},
              {"id":2,"name":"Root","tag":"SceneAnimationRoot","active":true,"components":[)" +
                               loader("SpecialSceneLoader", env.c_str()) + R"(,{"type":"FixtureVisit"}]}]})");
            scene(env, RootScene("SceneEnvironmentRoot", ""));
        }
        scene("card_kiss", R"({"objects":[{"id":1,"name":"Still","active":true},
          {"id":2,"name":"Card","active":true,"components":[{"type":"PlayableDirector","fields":{"playOnAwake":false,"timeline":{"duration":30}}}]}]})");
        std::ofstream(content / "catalog.json") << Engine::ToJson(file);
        Engine::Catalog().Configure({.contentDir = content, .cacheDir = dir() / "cache"});
    }
};

}  // namespace KalvoTest
