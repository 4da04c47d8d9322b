/*
 * Drives the download flow through its real scene by pressing buttons and stepping the main loop,
 * with the bundle served, refused, out of reach or not remote at all. A typical test configures
 * the catalog, activates the flow so that the scene and its panels exist, starts FlowAsync,
 * answers the panel it waits on, then checks ContinuesLoop and the cache. The catalog, the
 * reachability setting and the flow's set of cached bundles are shared by the process, so what one
 * round leaves there can reach the next.
 */
#include "game/flow/DownloadFlow.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/net/InternetReachability.h"
#include "engine/scene/GameObject.h"
#include "engine/serialize/JsonWriter.h"
#include "engine/ui/Button.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/hub/HubTypes.h"
#include "game/hub/UIConnectionErrorPanel.h"
#include "game/hub/UIDownloadStatusPanel.h"
#include "game/hub/UIDownloadWarningPopup.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/UiTypes.h"
#include "tests/engine/net/TestHttpServer.h"
#include "tests/game/persistence/ProfileWorld.h"

using Kalvo::Model::Flowables::DownloadFlow;

namespace {

// The shipped download screen over a catalog whose story content is one remote bundle of 3 MB,
// served by the local test server.
class DownloadFlowTest : public KalvoTest::ProfileWorld {
protected:
    DownloadFlowTest() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::RegisterHubTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        Kalvo::RegisterFlowComponents();
        // loc and objects have member initializers, so both exist before this body runs.
        loc->ChangeLang("en");
        auto& loader = Engine::GameObject::Create("SceneLoader").AddComponent<Kalvo::Managers::SceneLoader>();
        loader._download = Kalvo::SceneField("Scenes/Download.scene");

        // 3 * 1048576 + 1000 is 3,146,728 bytes, slightly over three megabytes, which the warning
        // is expected to show as "3 MB".
        remote.Write("Data/episode.txt", std::string(3 * 1048576 + 1000, 'x'));
        file.entries = {{"story/episode", "Data/episode.txt", {"redline"}}};
        // The source file and the bundle lie outside the content folder, which gets only
        // catalog.json, so the episode cannot be read from there.
        auto bundle = Engine::WriteBundle(served / "redline.bundle", remote.path(), file.entries, "redline");
        bundle.label = "redline";
        file.bundles = {bundle};
        content.Write("catalog.json", Engine::ToJson(file));
    }
    // This body runs before the members are destroyed, so the catalog is reset while the server
    // and the folders still exist.
    ~DownloadFlowTest() override {
        Engine::Catalog().Reset();
        Engine::Resources::SetContentDir("");
    }

    // "/files" serves the bundle; "/status/503" refuses it, as a server that is down.
    void ServeFrom(const std::string& route) {
        // Can be called again in the middle of a flow to change what the server answers. The cache
        // folder stays the same, so a bundle downloaded under one route still counts as cached
        // under the next.
        Engine::Catalog().Configure(
            {.contentDir = content.path(), .remoteBaseUrl = server.Url(route), .cacheDir = cache.path()});
    }
    template <class T>
    static T& Panel() {
        // Call this only once the scene holding the panel is loaded, as the result is dereferenced
        // whatever the check says.
        auto* panel = Kalvo::Managers::Manager::ObjectLocator()->LocateUI<T>();
        EXPECT_TRUE(panel);
        return *panel;
    }
    static void Press(const std::string& path) {
        auto* t = Engine::GameObject::Find("UIRoot")->transform().Find(path);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(t) << path;
        t->gameObject().GetComponent<Engine::Button>()->Press();
    }
    // Steps frames (a download runs in real time) until `done` holds, for at most 20 s of frames.
    template <class F>
    static bool RunUntil(F done) {
        return Engine::MainLoop().RunUntil(done, 20000);
    }
    // The flow up to the size warning, which it answers.
    Engine::Task<> StartFlow() {
        Engine::Task<> activate = flow.ActivateAsync({});
        EXPECT_TRUE(RunUntil([&] { return activate.IsCompleted(); }));
        // Rethrows an error from the activation here, before the flow is started on top of it.
        activate.Result();
        Engine::Task<> run = flow.FlowAsync({});
        // The popup is still waiting on return; the calling test presses its button and then steps
        // frames until the returned task ends.
        EXPECT_TRUE(RunUntil([] { return Panel<Kalvo::View::UIDownloadWarningPopup>().IsWaiting(); }));
        return run;
    }

    Kalvo::Tests::ScratchDir content, remote, served, cache;
    // Declared after the folders because it is built from the path of served; members are
    // initialized in order of declaration.
    Kalvo::Tests::TestHttpServer server{served.path()};
    Engine::CatalogFile file;
    std::unique_ptr<Kalvo::Managers::ObjectLocator> objects = std::make_unique<Kalvo::Managers::ObjectLocator>();
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> loc = std::make_unique<Kalvo::Managers::UILocalizationManager>();
    DownloadFlow flow;
};

TEST_F(DownloadFlowTest, ARemotePackIsAnnouncedWithItsSizeThenDownloadedWithItsProgressShown) {
    ServeFrom("/files");
    Engine::ScopedLogCapture log;
    Engine::Task<> run = StartFlow();
    const std::string warning = Engine::GameObject::Find("UIRoot")->transform().Find("Stage/Warning/Box/Message")
                                    ->gameObject().GetComponent<Engine::Text>()->text();
    EXPECT_NE(warning.find("3 MB"), std::string::npos) << warning;

    Press("Stage/Warning/Box/Right");
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    // Checked after the run has ended, so the hints are expected to stay up beyond the download
    // itself.
    EXPECT_TRUE(Panel<Kalvo::View::UIHintsPanel>().gameObject().activeSelf()) << "hints while it downloads";
    run.Result();
    EXPECT_TRUE(flow.ContinuesLoop());
    EXPECT_TRUE(Engine::Catalog().IsCached(file.bundles[0]));
    EXPECT_TRUE(log.Contains("Download with label 'redline' complected with status 'Succeeded'"));
    EXPECT_FALSE(Panel<Kalvo::View::UIDownloadStatusPanel>().gameObject().activeSelf());
}

TEST_F(DownloadFlowTest, AFailedDownloadOffersARetryThatDownloadsAgainOrTheWayBackToTheHub) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "back to the hub");
        // Each round starts from the refusing route, as the round before ended on the working one.
        ServeFrom("/status/503");
        Engine::Task<> run = StartFlow();
        Press("Stage/Warning/Box/Right");
        auto& error = Panel<Kalvo::View::UIConnectionErrorPanel>();
        ASSERT_TRUE(RunUntil([&] { return error.IsWaiting(); })) << "the failure shows the connection error";
        EXPECT_FALSE(run.IsCompleted());
        EXPECT_FALSE(Engine::Catalog().IsCached(file.bundles[0]));

        // Done in both rounds, so that an empty cache after Left comes from the choice and not
        // from the connection.
        ServeFrom("/files");  // the connection is back
        Press(retry ? "Stage/ConnectionError/Box/Right" : "Stage/ConnectionError/Box/Left");
        // After the retry no second size warning has to be answered: the run ends with the bundle
        // cached.
        ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
        run.Result();
        EXPECT_EQ(flow.ContinuesLoop(), retry);
        EXPECT_EQ(Engine::Catalog().IsCached(file.bundles[0]), retry);
        // Without this the next round would find the bundle on the device, with nothing left to
        // download and the IsCached checks failing.
        if (retry) Engine::Catalog().ClearCache();
        flow.DeactivateAsync({});
        // The task of DeactivateAsync is not awaited; these frames give it time to finish before
        // the next round activates the same flow.
        Engine::MainLoop().RunFrames(3);
    }
}

TEST_F(DownloadFlowTest, OfflineARemotePackShowsTheConnectionErrorBeforeItsWarningAndRetriesOnceOnline) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "back to the hub");
        ServeFrom("/files");
        // Only the reported reachability changes; the server itself keeps serving the bundle
        // throughout.
        Engine::InternetReachability::Configure({.reachable = false});
        Engine::Task<> activate = flow.ActivateAsync({});
        ASSERT_TRUE(RunUntil([&] { return activate.IsCompleted(); }));
        // StartFlow cannot be used here, since it waits for the size warning and offline the
        // connection error comes first.
        Engine::Task<> run = flow.FlowAsync({});
        auto& error = Panel<Kalvo::View::UIConnectionErrorPanel>();
        ASSERT_TRUE(RunUntil([&] { return error.IsWaiting(); })) << "offline shows the connection error";
        EXPECT_FALSE(Panel<Kalvo::View::UIDownloadWarningPopup>().gameObject().activeSelf());

        Engine::InternetReachability::Configure({.reachable = true});  // the connection is back
        Press(retry ? "Stage/ConnectionError/Box/Right" : "Stage/ConnectionError/Box/Left");
        if (retry) {
            // Unlike a retry after a failed download, this one still has the size warning ahead,
            // because the flow stopped before showing it.
            ASSERT_TRUE(RunUntil([] { return Panel<Kalvo::View::UIDownloadWarningPopup>().IsWaiting(); }));
            Press("Stage/Warning/Box/Right");
        }
        ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
        run.Result();
        EXPECT_EQ(flow.ContinuesLoop(), retry);
        EXPECT_EQ(Engine::Catalog().IsCached(file.bundles[0]), retry);
        if (retry) Engine::Catalog().ClearCache();
        flow.DeactivateAsync({});
        Engine::MainLoop().RunFrames(3);
    }
}

TEST_F(DownloadFlowTest, ContentAlreadyOnTheDeviceSkipsTheCheckForTheRestOfTheRun) {
    // With no remote address there is nothing to download, so the flow ends without a button being
    // pressed.
    Engine::Catalog().Configure({.contentDir = content.path(), .cacheDir = cache.path()});  // all local
    Engine::ScopedLogCapture log;
    Engine::Task<> activate = flow.ActivateAsync({});
    RunUntil([&] { return activate.IsCompleted(); });
    Engine::Task<> run = flow.FlowAsync({});
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    EXPECT_TRUE(log.Contains("All bundles cached"));
    EXPECT_TRUE(DownloadFlow::cachedBundleSet.contains("redline"));

    // A new capture, so that the messages of the first flow cannot satisfy or spoil the check
    // below.
    Engine::ScopedLogCapture again;
    // A second flow object shows that the memory is not per instance: cachedBundleSet is static,
    // so "redline" is already known and the size check is left out.
    DownloadFlow next;
    Engine::Task<> second = next.FlowAsync({});
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }));
    EXPECT_FALSE(again.Contains("Begin check download size"));
}

}  // namespace
