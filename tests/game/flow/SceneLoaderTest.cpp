/*
 * Drives the scene loader through whole load and unload tasks against small scene files written to
 * a scratch directory. The fixture lists five of those scenes in a catalog, leaves the hub menu
 * and game UI to be loaded by path, and puts a loader into a start scene that also holds the black
 * overlay. A test starts a task, pumps the main loop until it completes, then looks at the loaded
 * scenes, their root objects, the overlay and the reported progress. Component types, content
 * directory and catalog have to be set up before scenes load, and tear-down resets the global
 * engine state.
 */
#include "game/flow/SceneLoader.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Resources.h"
#include "engine/async/Delay.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/JsonWriter.h"
#include "engine/ui/Image.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/ui/UiTypes.h"
#include "tests/engine/net/TestHttpServer.h"

using namespace Kalvo;
using Kalvo::Managers::SceneLoader;
using Engine::Scene;

namespace {

// The start scene's black overlay, as the game's start scene has it.
constexpr const char* kStartScene = R"({ "objects": [
  { "id": 1, "name": "InitUIRoot", "tag": "InitUIRoot", "active": true, "children": [2] },
  { "id": 2, "name": "Black", "components": [
      { "type": "Image", "fields": { "color": {"r": 0, "g": 0, "b": 0, "a": 0} } },
      { "type": "UIOverlayBlackScreen", "fields": { "_bg": {"ref": 2, "component": "Image"} } } ] }
] })";

// Builds a scene with one active root carrying the given tag. `environment` must be given whenever
// `component` is, because it is appended without a check. SceneText("UIRoot") yields an empty
// component list; with a component, the root gets an _environmentScene field whose _path names the
// second scene of the pair.
std::string SceneText(const char* tag, const char* component = nullptr, const char* environment = nullptr) {
    std::string components;
    if (component)
        components = std::string(R"([{"type":")") + component + R"(","fields":{"_environmentScene":{"_path":")" +
                     environment + R"("}}}])";
    else
        components = "[]";
    return std::string(R"({"objects":[{"id":1,"name":"Root","tag":")") + tag + R"(","active":true,"components":)" +
           components + "}]}";
}

// `loader` and `black` point into the start scene and are not owned here, so they are good only
// while those objects live. The locator and the progress connection are owned and are released in
// TearDown before the engine resets.
struct SceneLoaderTest : ::testing::Test {
    Kalvo::Tests::ScratchDir content;
    std::unique_ptr<Managers::ObjectLocator> locator;
    SceneLoader* loader = nullptr;
    Engine::Image* black = nullptr;
    std::vector<float> progress;
    Engine::Connection progressConnection;
    Engine::CatalogFile file;

    void SetUp() override {
        RegisterFlowComponents();
        View::RegisterUiTypes();
        content.Write("Assets/Scenes/HubMenu.scene", SceneText("UIRoot"));
        content.Write("Assets/Scenes/GameUI.scene", SceneText("UIRoot"));
        content.Write("Assets/Scenes/Story/Street.scene",
                      SceneText("SceneAnimationRoot", "EnvironmentSceneLoader", "Assets/Scenes/Story/StreetEnv.scene"));
        content.Write("Assets/Scenes/Story/StreetEnv.scene", SceneText("SceneEnvironmentRoot"));
        content.Write("Assets/Scenes/Garage.scene",
                      SceneText("SceneAnimationRoot", "SpecialSceneLoader", "Assets/Scenes/GarageEnv.scene"));
        content.Write("Assets/Scenes/GarageEnv.scene", SceneText("SceneEnvironmentRoot"));
        content.Write("Assets/Scenes/Cards/Card1.scene", SceneText("UIRoot"));
        // Tests pick entries by position when they write bundles: 0 is Street, 1 is StreetEnv and
        // 4 is Card1. Keep the order, or change those indices with it.
        file.entries = {{"Street", "Assets/Scenes/Story/Street.scene", {}},
                        {"StreetEnv", "Assets/Scenes/Story/StreetEnv.scene", {}},
                        {"Garage", "Assets/Scenes/Garage.scene", {}},
                        {"GarageEnv", "Assets/Scenes/GarageEnv.scene", {}},
                        {"Card1", "Assets/Scenes/Cards/Card1.scene", {}}};
        Engine::Resources::SetContentDir(content.path().string());
        Configure();

        locator = std::make_unique<Managers::ObjectLocator>();
        Scene& start = Engine::Scenes().LoadFromJson("Start", kStartScene);
        black = Engine::GameObject::Find("InitUIRoot/Black")->GetComponent<Engine::Image>();
        loader = &MakeLoader(start);
        // Listens to this loader alone; loaders made later with MakeLoader do not feed `progress`.
        progressConnection = loader->OnLoadProgressUpdated.Connect([this](float p) { progress.push_back(p); });
    }
    // Sets the scene fields by hand, as no scene file supplies them here. The intro field stays
    // unset, which one test relies on. It is static and takes the scene, so a test can make
    // further loaders after destroying the fixture's own.
    static SceneLoader& MakeLoader(Scene& start) {
        auto& l = start.CreateObject("Managers").AddComponent<SceneLoader>();
        l._hubMenu = SceneField("Assets/Scenes/HubMenu.scene");
        l._gameUI = SceneField("Assets/Scenes/GameUI.scene");
        l._garage = SceneField("Assets/Scenes/Garage.scene");
        l._wardrobe = SceneField("Assets/Scenes/Wardrobe.scene");
        return l;
    }
    void TearDown() override {
        // The hook is static and may hold a lambda that captures a test's locals by reference, so
        // it must not outlive the test.
        SceneLoader::TryShowRandomAd = nullptr;
        progressConnection = {};
        locator.reset();
        Engine::Reset();
        Engine::Resources::SetContentDir("");
    }
    // Writes the current `file` as the catalog and points the engine at it. A test that changes
    // `file.bundles` has to call this again afterwards for the change to reach the catalog. With
    // no `remote`, the base address stays empty.
    void Configure(std::string remote = "") {
        content.Write("catalog.json", Engine::ToJson(file));
        Engine::Catalog().Configure({.contentDir = content.path(), .remoteBaseUrl = std::move(remote), .cacheDir = content / "cache"});
    }
    template <class T>
    T Run(Engine::Task<T> task) {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Result() then hands over the value or throws the error the task ended
        // with.
        EXPECT_TRUE(Engine::MainLoop().RunUntil([&] { return task.IsCompleted(); }, 20000));
        return task.Result();
    }
    // Runs `task` to its end, calling `watch` after every frame.
    template <class T>
    T RunWatching(Engine::Task<T> task, const std::function<void()>& watch) {
        // `watch` runs before the completion check, so it also sees the state in which the task
        // has just finished.
        EXPECT_TRUE(Engine::MainLoop().RunUntil([&] {
            watch();
            return task.IsCompleted();
        }, 20000));
        return task.Result();
    }
    // An unloaded scene counts as not active, so a false result alone does not tell hidden from
    // gone. The tests that hide scenes also check that the roots become active again, which shows
    // the scene stayed loaded.
    static bool RootsActive(const Engine::SceneInstance& s) {
        if (!s.scene()) return false;
        for (auto* r : s.scene()->RootObjects())
            if (!r->activeSelf()) return false;
        return true;
    }
};

}  // namespace

TEST_F(SceneLoaderTest, IsTheSceneManagerOfTheRegistry) { EXPECT_EQ(Managers::Manager::Scene(), loader); }

TEST_F(SceneLoaderTest, LoadsAStoryScenePairAndMakesItsEnvironmentActive) {
    std::vector<std::string> order;
    // Records whether Street already exists when the advert hook runs. Comparing with the
    // one-element list {"ad"} proves two things at once: the hook ran exactly once, and it ran
    // before the scene was loaded.
    SceneLoader::TryShowRandomAd = [&]() -> Engine::Task<> {
        order.push_back(Engine::Scenes().FindScene("Street") ? "ad after load" : "ad");
        co_return;
    };
    Run(loader->LoadGame3DSceneAsync("Street"));
    EXPECT_EQ(order, std::vector<std::string>{"ad"});
    ASSERT_TRUE(loader->scene3DAnimation().isLoaded());
    ASSERT_TRUE(loader->scene3DEnvironment().isLoaded());
    EXPECT_EQ(loader->scene3DAnimation().name(), "Street");
    // Compares addresses, not names: the active scene must be the very instance the loader holds
    // as its environment.
    EXPECT_EQ(&Engine::Scenes().ActiveScene(), loader->scene3DEnvironment().scene());
    EXPECT_TRUE(loader->HasCatalogScene("Street"));
    EXPECT_TRUE(loader->HasCatalogScene("StreetEnv"));
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
}

TEST_F(SceneLoaderTest, ANewStoryScenePairReplacesTheOldOne) {
    Run(loader->LoadGame3DSceneAsync("Street"));
    // A copy of the old handle, kept so the first pair can still be asked about after the loader
    // has moved on to the second.
    const auto first = loader->scene3DAnimation();
    Run(loader->LoadGame3DSceneAsync("Street"));
    Engine::MainLoop().RunFrames(1);
    EXPECT_FALSE(first.isLoaded());
    EXPECT_TRUE(loader->scene3DAnimation().isLoaded());
    int streets = 0;
    // Both pairs share the name Street, so a lookup by name could not reveal a leftover. Counting
    // does: each match adds 1, and a first scene still loaded would make the sum 2.
    for (auto* s : Engine::Scenes().Loaded()) streets += s->name() == "Street";
    EXPECT_EQ(streets, 1);
}

// With nothing loaded the task must still let at least 0.199 of engine time pass, so callers get
// the same pause whether or not there was a pair to remove.
TEST_F(SceneLoaderTest, UnloadingTheStoryPairBeforeAnyWasLoadedJustWaits) {
    const double start = Engine::Time::time();
    Run(loader->UnloadGame3D());
    EXPECT_GE(Engine::Time::time() - start, 0.199);
}

TEST_F(SceneLoaderTest, TheGarageComesAndGoesBehindTheBlackScreenAndHidesTheStoryAndTheGameUIMeanwhile) {
    Scene* ui = Run(loader->LoadSpecialAsync(ESpecialScenes::GameUI));
    ASSERT_TRUE(ui);
    Run(loader->LoadGame3DSceneAsync("Street"));
    // -1 means "not seen yet", as a real alpha is not negative. The watcher stores the overlay's
    // alpha on the first check that finds Garage, so a later fade back out cannot overwrite it; 1
    // means the screen was fully black when the scene appeared.
    float alphaOnArrival = -1;
    Scene* garage = RunWatching(loader->LoadSpecialAsync(ESpecialScenes::Garage), [&] {
        if (alphaOnArrival < 0 && Engine::Scenes().FindScene("Garage")) alphaOnArrival = black->color.a;
    });
    ASSERT_TRUE(garage);
    EXPECT_EQ(garage->name(), "Garage");
    EXPECT_FLOAT_EQ(alphaOnArrival, 1.f);
    EXPECT_FALSE(black->enabled());
    EXPECT_EQ(Engine::Scenes().ActiveScene().name(), "GarageEnv");
    EXPECT_FALSE(RootsActive(loader->scene3DAnimation()));
    EXPECT_FALSE(RootsActive(loader->scene3DEnvironment()));
    EXPECT_FALSE(RootsActive(loader->sceneGameUI()));

    // The same trick in reverse: the alpha is taken on the first check that no longer finds
    // Garage, so the scene must vanish while the overlay is opaque.
    float alphaOnDeparture = -1;
    RunWatching(loader->UnloadSpecial(ESpecialScenes::Garage), [&] {
        if (alphaOnDeparture < 0 && !Engine::Scenes().FindScene("Garage")) alphaOnDeparture = black->color.a;
    });
    Engine::MainLoop().RunFrames(1);
    EXPECT_FLOAT_EQ(alphaOnDeparture, 1.f);
    EXPECT_FALSE(black->enabled());
    EXPECT_TRUE(RootsActive(loader->scene3DAnimation()));
    EXPECT_TRUE(RootsActive(loader->scene3DEnvironment()));
    EXPECT_TRUE(RootsActive(loader->sceneGameUI()));
    // The active scene has to go back to the story's environment, as GarageEnv, which held that
    // place, is gone.
    EXPECT_EQ(&Engine::Scenes().ActiveScene(), loader->scene3DEnvironment().scene());
    EXPECT_FALSE(Engine::Scenes().FindScene("Garage"));
    EXPECT_FALSE(Engine::Scenes().FindScene("GarageEnv"));
}

// Destroying the loader must end a pending task as canceled, neither leaving it waiting nor
// letting it finish normally. Each case covers another load path and gets a fresh loader, because
// the previous one is destroyed with its object.
TEST_F(SceneLoaderTest, ALoaderDestroyedWhileItLoadsEndsItsLoadsAsCanceled) {
    struct Case {
        const char* what;
        std::function<Engine::Task<>(SceneLoader&)> load;
    };
    const Case cases[] = {
        {"a card scene", [](SceneLoader& l) -> Engine::Task<> { co_await l.LoadEroSceneAsync("Card1"); }},
        {"a story scene pair", [](SceneLoader& l) { return l.LoadGame3DSceneAsync("Street"); }},
        {"the garage", [](SceneLoader& l) -> Engine::Task<> { co_await l.LoadSpecialAsync(ESpecialScenes::Garage); }},
    };
    // The card comes from a server, so its load spans frames.
    Kalvo::Tests::ScratchDir served;
    // The bundle is set before Configure, which writes it into the catalog. `served` is declared
    // before the server, so the directory outlives the server that reads from it.
    file.bundles = {Engine::WriteBundle(served / "card.bundle", content.path(), {file.entries[4]}, "card")};
    Kalvo::Tests::TestHttpServer http(served.path());
    Configure(http.Url("/files"));
    Scene& start = *Engine::Scenes().FindScene("Start");
    // Removes the fixture's loader so that each case's loader is the one at work. The `loader`
    // member must not be used after this.
    Engine::DestroyImmediate(loader->gameObject());
    for (const Case& c : cases) {
        SceneLoader& doomed = MakeLoader(start);
        Engine::Task<> load = c.load(doomed);
        // Guards the test's point: a load that had already completed would say nothing about
        // cancellation.
        ASSERT_FALSE(load.IsCompleted()) << c.what;
        Engine::DestroyImmediate(doomed.gameObject());
        Engine::MainLoop().RunUntil([&] { return load.IsCompleted(); }, 20000);
        EXPECT_TRUE(load.IsCanceled()) << c.what;
    }
}

// HubMenu has a file but no catalog entry, so this load has to go by path. The capture is created
// first in order to see the log lines of both steps.
TEST_F(SceneLoaderTest, BuiltInSpecialScenesLoadAndUnloadByPath) {
    Engine::ScopedLogCapture log;
    Scene* hub = Run(loader->LoadSpecialAsync(ESpecialScenes::HubMenu));
    ASSERT_TRUE(hub);
    EXPECT_EQ(loader->sceneHubMenu().scene(), hub);
    EXPECT_TRUE(log.Contains("+++> load done HubMenu"));
    Run(loader->UnloadSpecial(ESpecialScenes::HubMenu));
    EXPECT_TRUE(log.Contains("<--- unload done Assets/Scenes/HubMenu.scene"));
    EXPECT_FALSE(loader->sceneHubMenu().isLoaded());
    EXPECT_FALSE(Engine::Scenes().FindScene("HubMenu"));
}

TEST_F(SceneLoaderTest, ACardSceneHidesTheStoryButNotTheGameUIAndUnloadsOnce) {
    Run(loader->LoadSpecialAsync(ESpecialScenes::GameUI));
    Run(loader->LoadGame3DSceneAsync("Street"));
    Scene* card = Run(loader->LoadEroSceneAsync("Card1"));
    ASSERT_TRUE(card);
    EXPECT_FALSE(RootsActive(loader->scene3DAnimation()));
    EXPECT_TRUE(RootsActive(loader->sceneGameUI()));
    Run(loader->UnloadEroSceneAsync());
    EXPECT_TRUE(RootsActive(loader->scene3DAnimation()));
    EXPECT_FALSE(loader->HasCatalogScene("Card1"));
    // The second unload must be harmless: it completes, and the story roots shown by the first one
    // stay active.
    Run(loader->UnloadEroSceneAsync());  // nothing left to unload
    EXPECT_TRUE(RootsActive(loader->scene3DEnvironment()));
}

// The error must come out of the task's result, and the failed name must not be left recorded as a
// loaded catalog scene.
TEST_F(SceneLoaderTest, CatalogFailuresSurfaceAsTheCatalogsErrors) {
    auto task = loader->LoadGame3DSceneAsync("Nowhere");
    Engine::MainLoop().RunUntil([&] { return task.IsCompleted(); }, 1000);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), Engine::AssetOperationError);
    EXPECT_FALSE(loader->HasCatalogScene("Nowhere"));
}

TEST_F(SceneLoaderTest, NamesItsSpecialScenesAndFailsOnOthers) {
    EXPECT_EQ(loader->GetSpecialSceneField(ESpecialScenes::Garage).NameWithoutExtenssion(), "Garage");
    try {
        // 9 is cast in to stand for a value the loader has no field for; the error text is that
        // number. FAIL() returns from the test, so a missing exception also skips the checks
        // below.
        loader->GetSpecialSceneField(static_cast<ESpecialScenes>(9));
        FAIL();
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "9");
    }
    try {
        SceneLoader::GetLoadedScene("Assets/Nope.scene", true);
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "scene at path not loaded: Assets/Nope.scene");
    }
    // The flag selects the lookup: true searches by scene path, false by name. Both throw when
    // there is no match.
    EXPECT_THROW(SceneLoader::GetLoadedScene("Nope", false), Engine::Error);
    EXPECT_EQ(&SceneLoader::GetLoadedScene("Start", false), Engine::Scenes().FindScene("Start"));
    // The start scene leaves the intro unset here.
    auto intro = loader->LoadSpecialAsync(ESpecialScenes::Intro);
    // The call itself sits outside the try block, so the empty field has to be reported through
    // the task's result and not thrown at the call.
    Engine::MainLoop().RunUntil([&] { return intro.IsCompleted(); }, 100);
    try {
        intro.Result();
        FAIL();
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "scene field empty");
    }
}

TEST_F(SceneLoaderTest, ReportsManualProgressAtOnce) {
    // No frame runs between the call and the check, so the listener must be called directly. The
    // exact one-element list also shows that set-up reported nothing.
    loader->UpdateProgressManual(0.3f);
    EXPECT_EQ(progress, std::vector<float>{0.3f});
}

TEST_F(SceneLoaderTest, ADownloadedScenePairReportsProgressThatNeverGoesBackwards) {
    Kalvo::Tests::ScratchDir served;
    // Big enough to take several frames to arrive.
    std::string padding(400000, ' ');
    content.Write("Assets/Scenes/Story/Street.scene",
                  SceneText("SceneAnimationRoot", "EnvironmentSceneLoader", "Assets/Scenes/Story/StreetEnv.scene") + padding);
    content.Write("Assets/Scenes/Story/StreetEnv.scene", SceneText("SceneEnvironmentRoot") + padding);
    // The padded files are written before the bundles, which are built from the content directory.
    // One bundle per scene makes the pair two downloads, so progress has to be joined across them
    // without a drop.
    auto anim = Engine::WriteBundle(served / "street.bundle", content.path(), {file.entries[0]}, "street");
    auto env = Engine::WriteBundle(served / "street-env.bundle", content.path(), {file.entries[1]}, "street-env");
    anim.label = env.label = "demo";
    file.bundles = {anim, env};
    Kalvo::Tests::TestHttpServer http(served.path());
    Configure(http.Url("/files"));

    Run(loader->LoadGame3DSceneAsync("Street"));
    ASSERT_GE(progress.size(), 3u);
    // The first report must fall in the lower half; together with at least three reports, this
    // rules out a bar that jumps straight to the end.
    EXPECT_LT(progress.front(), 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "at " << i;
    EXPECT_TRUE(loader->scene3DEnvironment().isLoaded());
}
