/*
 * Both wait objects are polled by hand, with KeepWaiting called between frames, to see when each
 * one lets go. The animator tests drive a two-state controller whose trigger starts a short clip;
 * the audio test switches play mode around a playing source. For the animator wait KeepWaiting is
 * no pure query: the first call answers true even when nothing is left to play.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/WaitForAnimator.h"
#include "game/core/WaitForAudio.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo;

namespace {

// One layer: "Idle" (no clip, finished at once) --show--> "Show" (a 0.1 s clip) --exit--> "Idle".
std::shared_ptr<Engine::AnimatorController> PanelController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->parameters.push_back({"show", Engine::AnimatorParameterType::Trigger, 0});
    c->clips.push_back({"Show", 0.1f, false, {}});
    Engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{"Idle", "", 1}, {"Show", "Show", 1}};
    Engine::AnimatorTransition show;
    show.from = "Idle";
    show.to = "Show";
    // Idle is left only through the trigger, so a test chooses the moment at which Show begins.
    show.conditions = {{"show", Engine::AnimatorConditionMode::If, 0}};
    layer.transitions.push_back(show);
    c->layers.push_back(layer);
    return c;
}

class Waits : public EngineTesting::EngineTest {
protected:
    Engine::GameObject* panel = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        panel = &Engine::Scenes().CreateScene("Waits").CreateObject("Panel");
    }
    // An animator that has just been told to show its panel.
    Engine::Animator& Showing() {
        auto& animator = panel->AddComponent<Engine::Animator>();
        animator.SetController(PanelController());
        // This frame lets the animator settle in Idle before the trigger arrives. None follows the
        // trigger, so the caller gets an animator whose transition still lies ahead.
        Frames(1);
        animator.SetTrigger("show");
        return animator;
    }
};

TEST_F(Waits, AnimatorWaitLetsOneFramePassEvenWhenEverythingIsFinished) {
    auto& animator = panel->AddComponent<Engine::Animator>();
    animator.SetController(PanelController());
    Frames(2);
    WaitForAnimator wait(animator);
    EXPECT_TRUE(wait.KeepWaiting());
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST_F(Waits, AnimatorWaitHoldsUntilTheShownStateHasPlayedThrough) {
    auto& animator = Showing();
    WaitForAnimator wait(animator);
    // Idle counts as finished, so without the guaranteed first true the wait could end before Show
    // has started.
    EXPECT_TRUE(wait.KeepWaiting());
    Frames(1);
    EXPECT_TRUE(wait.KeepWaiting());  // "Show" has only begun
    int frames = 0;
    // The cap of 100 frames turns a wait that never ends into a failed check instead of a hung
    // test.
    while (wait.KeepWaiting() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(Waits, AnimatorWaitEndsWhenTheAnimatorIsDestroyed) {
    WaitForAnimator wait(Showing());
    EXPECT_TRUE(wait.KeepWaiting());
    Engine::Destroy(*panel);
    Frames(1);
    // The wait outlives its animator and must notice that, or whoever polls it would be held
    // forever.
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST_F(Waits, AudioWaitHoldsWhileTheSourcePlaysAndOnlyInPlayMode) {
    auto& source = panel->AddComponent<Engine::AudioSource>();
    auto clip = std::make_shared<Engine::AudioClip>("beep", 44100, 1, 44100);
    source.SetClip(clip);
    source.Play();
    WaitForAudio wait(source);

    Engine::App::SetPlaying(false);
    // The same playing source is polled with the flag off and then on, so play mode alone makes
    // the difference.
    EXPECT_FALSE(wait.KeepWaiting());
    Engine::App::SetPlaying(true);
    EXPECT_TRUE(wait.KeepWaiting());
    source.Stop();
    EXPECT_FALSE(wait.KeepWaiting());
    Engine::App::SetPlaying(false);
}

}  // namespace
