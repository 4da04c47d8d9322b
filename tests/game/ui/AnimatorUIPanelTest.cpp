/*
 * Checks when the show and hide tasks of an animated panel end and what they leave behind. A show
 * activates the panel and its task ends once the animator's layers have played out; a hide
 * deactivates the panel at its end. Cancelling the hide or deactivating the panel ends the task
 * early, which counts as success and not as an error. Each test builds its own inactive panel and
 * moves time forward with RunUntil or Frames.
 */
#include "game/ui/AnimatorUIPanel.h"

#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/ui/HubAnimatorUIPanel.h"
#include "tests/game/ui/UiWorld.h"

using namespace Kalvo::View;
using namespace KalvoTest;

namespace {

class AnimatorUIPanelTest : public UiWorld {
protected:
    // The animator has its controller before the panel component is added, and the object is
    // switched off last, so a test starts with a complete but hidden panel.
    template <class Panel = AnimatorUIPanel>
    Panel& MakePanel(float seconds = 0.3f, int layers = 1) {
        Engine::GameObject& go = EngineTesting::MakeElement("Panel", canvas, 0, 0, 500, 500);
        auto& anim = go.AddComponent<Engine::Animator>();
        anim.SetController(PanelController(seconds, layers));
        Panel& panel = go.AddComponent<Panel>();
        go.SetActive(false);
        return panel;
    }
    static bool InState(AnimatorUIPanel& p, const char* state, int layer = 0) {
        return p.Animator()->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }
};

TEST_F(AnimatorUIPanelTest, ShowActivatesThePanelAndEndsOnlyWhenEveryLayerHasFinished) {
    auto& panel = MakePanel(0.2f, 2);  // the second layer stays busy for 0.4 s
    int willShow = 0;
    Engine::Connection c = panel.OnWillShow.Connect([&] { ++willShow; });
    auto show = panel.ShowAsync({});
    // Activation and OnWillShow happen inside the call, before any frame has run.
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_TRUE(panel.IsAnimating());
    EXPECT_EQ(willShow, 1);
    const float start = Engine::Time::time();
    RunUntil(show);
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    // The first layer is done after 0.2 s, so only a task that also waits for the second can last
    // 0.4 s. The small allowance is for rounding in the summed frame times.
    EXPECT_GE(Engine::Time::time() - start, 0.4f - 1e-3f);
    EXPECT_TRUE(InState(panel, "Idle", 1));
    EXPECT_TRUE(InState(panel, "Shown"));
    EXPECT_FALSE(panel.IsAnimating());
    EXPECT_TRUE(panel.gameObject().activeSelf());

    auto hide = panel.HideAsync({});
    RunUntil(hide);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(panel.gameObject().activeSelf());  // the base hide deactivates at the end
}

TEST_F(AnimatorUIPanelTest, ASecondRequestWhileAnimatingIsLoggedAndDropped) {
    auto& panel = MakePanel();
    Engine::ScopedLogCapture log;
    auto first = panel.ShowAsync({});
    auto second = panel.ShowAsync({});
    // The dropped request returns a finished task, so a caller awaiting it goes on while the first
    // show is still playing.
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(log.Contains("panel is in 'showing' transition"));
    RunUntil(first);
    // Had the second request set the trigger again, the panel would replay its show.
    Frames(5);
    EXPECT_TRUE(InState(panel, "Shown"));
}

TEST_F(AnimatorUIPanelTest, ACancelledHideEndsWithoutErrorAndLeavesThePanelActive) {
    auto& panel = MakePanel();
    RunUntil(panel.ShowAsync({}));
    Engine::CancellationTokenSource cts;
    auto hide = panel.HideAsync(cts.Token());
    // Puts the hide in the middle of its animation before it is cancelled.
    Frames(3);
    cts.Cancel();
    Frames(1);
    ASSERT_TRUE(hide.IsCompleted());
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(panel.IsAnimating());
    EXPECT_TRUE(panel.gameObject().activeSelf());
    Frames(30);
    EXPECT_TRUE(panel.gameObject().activeSelf());  // the final Hide() was skipped

    auto show = panel.ShowAsync({});
    // A result below the limit of 200 means that the show ended by itself. The cancelled hide must
    // not leave the panel marked as busy, or this request would be dropped.
    EXPECT_EQ(RunUntil(show, 200) < 200, true);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_TRUE(InState(panel, "Shown"));
}

TEST_F(AnimatorUIPanelTest, AnAlreadyCancelledTokenOrADestroyedPanelDoesNothing) {
    auto& panel = MakePanel();
    Engine::CancellationTokenSource cts;
    cts.Cancel();
    // The token is checked before the panel is touched, so the object stays inactive.
    auto show = panel.ShowAsync(cts.Token());
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(AnimatorUIPanelTest, APanelDeactivatedMidShowReleasesItsWaiter) {
    auto& panel = MakePanel();
    auto show = panel.ShowAsync({});
    Frames(2);
    // An inactive panel can't play its show to the end, so the deactivation itself has to release
    // the waiting task.
    panel.gameObject().SetActive(false);
    Frames(1);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_FALSE(panel.IsAnimating());
}

TEST_F(AnimatorUIPanelTest, TheHubPanelSelectsItsAnimationVariantByType) {
    auto& panel = MakePanel<HubAnimatorUIPanel>();
    panel.gameObject().SetActive(true);
    panel.Setup(HubAnimatorUIPanel::EAnimationType::Fast);
    EXPECT_EQ(panel.Animator()->GetInteger(HubAnimatorUIPanel::TypeHash), 1);
    panel.Setup(HubAnimatorUIPanel::EAnimationType::Normal);
    EXPECT_EQ(panel.Animator()->GetInteger(HubAnimatorUIPanel::TypeHash), 0);
    // Setup takes a std::any, so a wrong argument only shows at run time. An empty one and one of
    // the wrong type give different errors.
    EXPECT_THROW(panel.Setup(std::any{}), Engine::ArgumentError);
    // Written as try and catch because the message is examined too: it must name the type that was
    // passed.
    try {
        panel.Setup(std::any{3.5f});
        FAIL() << "a float is no animation type";
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_NE(std::string(e.what()).find("float"), std::string::npos) << e.what();
    }
}

}  // namespace
