/*
 * Runs a flow that owns a special scene through activation and deactivation, with live and
 * cancelled tokens. A minimal flow for the hub menu does nothing of its own, so what the tests see
 * comes from the base class working with the scene loader. The loader must exist in the start
 * scene before a flow is activated. Outcomes are read from the flow's Scene pointer and from the
 * scene manager.
 */
#include "game/flow/SpecialSceneFlowable.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Reset.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/SceneLoader.h"
#include "tests/engine/net/TestHttpServer.h"

using namespace Kalvo;

namespace {

struct HubFlow final : Model::Flowables::SpecialSceneFlowable {
    ESpecialScenes SceneType() const override { return ESpecialScenes::HubMenu; }
    Engine::Task<> FlowAsync(Engine::CancellationToken) override { co_return; }
};

struct SpecialSceneFlowableTest : ::testing::Test {
    Kalvo::Tests::ScratchDir content;

    void SetUp() override {
        // Clears what an earlier test may have left; registration and scenes follow, since they
        // belong to the fresh state.
        Engine::Reset();
        RegisterFlowComponents();
        content.Write("Assets/Scenes/HubMenu.scene", R"({"objects":[{"id":1,"name":"Root","tag":"UIRoot","components":[]}]})");
        Engine::Resources::SetContentDir(content.path().string());
        auto& managers = Engine::Scenes().CreateScene("Start").CreateObject("Managers");
        managers.AddComponent<Managers::SceneLoader>()._hubMenu = SceneField("Assets/Scenes/HubMenu.scene");
    }
    void TearDown() override {
        Engine::Reset();
        Engine::Resources::SetContentDir("");
    }
    static void Run(Engine::Task<> task) {
        // The assertion leaves this helper, not the calling test, and keeps Result() from being
        // read on an unfinished task. Result() rethrows the task's error, which the EXPECT_THROW
        // checks rely on.
        ASSERT_TRUE(Engine::MainLoop().RunUntil([&] { return task.IsCompleted(); }, 1000));
        task.Result();
    }
};

}  // namespace

TEST_F(SpecialSceneFlowableTest, ActivatingLoadsItsSceneAndDeactivatingUnloadsIt) {
    HubFlow flow;
    Engine::CancellationTokenSource cts;
    Run(flow.ActivateAsync(cts.Token()));
    ASSERT_NE(flow.Scene, nullptr);
    EXPECT_EQ(flow.Scene, Engine::Scenes().FindScene("HubMenu"));

    Run(flow.DeactivateAsync(cts.Token()));
    Engine::MainLoop().RunFrames(5);
    EXPECT_EQ(Engine::Scenes().FindScene("HubMenu"), nullptr);
}

TEST_F(SpecialSceneFlowableTest, ACancelledTokenStopsActivationBeforeAnythingLoads) {
    HubFlow flow;
    Engine::CancellationTokenSource cts;
    cts.Cancel();
    EXPECT_THROW(Run(flow.ActivateAsync(cts.Token())), Engine::OperationCanceledError);
    // Five more frames give a load started by mistake the chance to show up.
    Engine::MainLoop().RunFrames(5);
    EXPECT_EQ(flow.Scene, nullptr);
    EXPECT_EQ(Engine::Scenes().FindScene("HubMenu"), nullptr);
}

TEST_F(SpecialSceneFlowableTest, DeactivatingWithACancelledTokenStillUnloadsTheScene) {
    HubFlow flow;
    Engine::CancellationTokenSource cts;
    Run(flow.ActivateAsync(cts.Token()));
    cts.Cancel();
    // Cancellation is still reported to the caller, but it must not leave the scene behind. The
    // check comes five frames later, so the unload may finish after the error.
    EXPECT_THROW(Run(flow.DeactivateAsync(cts.Token())), Engine::OperationCanceledError);
    Engine::MainLoop().RunFrames(5);
    EXPECT_EQ(Engine::Scenes().FindScene("HubMenu"), nullptr);
}
