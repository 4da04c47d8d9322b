/*
 * Runs the Animator component on real objects in the frame loop, where triggers set by a test take
 * effect in the next frame and curves write to the object's components and children. The first
 * fixture uses a small controller kept as text here, so that tests can alter it; the second
 * derives from it and swaps in the controller shipped in the content directory, to check its
 * timing and its handling of repeated requests. Game code waits for panels by polling IsAnimating
 * and IsPlaying, so much of the checking is about what those answer in the frames around a
 * transition.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/InternedString.h"
#include "engine/core/Log.h"
#include "engine/serialize/JsonReader.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

// Hidden -(show)-> Showing (0.5 s: alpha 0..1, child "Badge" turned on) -> Shown -(hide)-> Hiding -> Hidden.
constexpr const char* kPanel = R"({
  "parameters": [ {"name": "show", "type": 3}, {"name": "hide", "type": 3} ],
  "clips": [
    {"name": "show", "curves": [
      {"path": "", "property": "CanvasGroup.alpha", "curve": {"keys": [ {"t": 0, "v": 0}, {"t": 0.5, "v": 1} ]}},
      {"path": "Badge", "property": "GameObject.active", "curve": {"keys": [ {"t": 0, "v": 1} ]}} ]},
    {"name": "hide", "curves": [
      {"path": "", "property": "CanvasGroup.alpha", "curve": {"keys": [ {"t": 0, "v": 1}, {"t": 0.5, "v": 0} ]}} ]}
  ],
  "layers": [ {"name": "Base", "defaultState": "Hidden",
    "states": [ {"name": "Hidden"}, {"name": "Showing", "clip": "show"}, {"name": "Shown"},
                {"name": "Hiding", "clip": "hide"} ],
    "transitions": [
      {"from": "Hidden", "to": "Showing", "conditions": [ {"parameter": "show"} ]},
      {"from": "Showing", "to": "Shown", "hasExitTime": true},
      {"from": "Shown", "to": "Hiding", "conditions": [ {"parameter": "hide"} ]},
      {"from": "Hiding", "to": "Hidden", "hasExitTime": true} ] } ]
})";

// Parses a new controller on every call, so a test may change its copy without affecting the
// others.
std::shared_ptr<AnimatorController> Panel() {
    auto c = std::make_shared<AnimatorController>();
    FromJson(kPanel, *c);
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        panel = &GameObject::Create("Panel");
        group = &panel->AddComponent<CanvasGroup>();
        // Alpha starts at 0 and the badge off, the opposite of what the show clip ends with, so a
        // change in either must come from the animator.
        group->alpha = 0;
        badge = &GameObject::Create("Badge", &panel->transform());
        badge->SetActive(false);
        anim = &panel->AddComponent<Animator>();
        anim->SetController(Panel());
    }
    GameObject* panel = nullptr;
    GameObject* badge = nullptr;
    CanvasGroup* group = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, PlaysTheTriggeredStateOnTheObjectAndItsChildrenAndAnswersThePollingQueries) {
    const std::int32_t showing = InternId("Showing");
    Frames(1);
    EXPECT_FALSE(anim->IsAnimating());  // the default state has no clip
    EXPECT_TRUE(anim->IsPlaying("Hidden"));
    // -1 marks a state that is not playing, which keeps it apart from 0, a state that has just
    // begun.
    EXPECT_EQ(anim->GetStateNormalizedTime(showing), -1.f);

    anim->SetTrigger("show");
    Frames(1);  // the trigger is taken in this frame's late update
    EXPECT_TRUE(anim->IsAnimating());
    EXPECT_TRUE(anim->IsPlaying(showing));
    EXPECT_TRUE(badge->activeSelf());
    const float first = anim->GetStateNormalizedTime(showing);
    Frames(6);
    EXPECT_GT(anim->GetStateNormalizedTime(showing), first);
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);

    int frames = 0;
    // The cap turns an animation that never ends into a failed check instead of an endless loop.
    while (anim->IsAnimating() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    // The wait ends when the clip has played through; its exit transition follows next frame.
    EXPECT_GE(anim->GetStateNormalizedTime(showing), 1.f);
    // The last frame may overshoot 0.5 s; the curve then holds its last key, so alpha is 1 and not
    // beyond it.
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying("Shown"));
    EXPECT_FALSE(anim->IsPlaying(showing));
    EXPECT_FALSE(anim->IsAnimating());
}

TEST_F(AnimatorTest, BothEndsOfATransitionCountAsPlaying) {
    auto c = Panel();
    c->layers[0].transitions[0].duration = 0.2f;
    anim->SetController(c);
    anim->SetTrigger("show");
    // Two frames are enough to take the trigger and still fall well inside the 0.2 s transition.
    Frames(2);
    ASSERT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->IsAnimating());
    // The state being left counts as playing until the transition is over, so waiting for Hidden
    // to stop also waits out the blend.
    EXPECT_TRUE(anim->IsPlaying("Hidden"));
    EXPECT_TRUE(anim->IsPlaying("Showing"));
    EXPECT_GT(anim->GetStateNormalizedTime(InternId("Showing")), 0.f);
    EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Showing"));
}

TEST_F(AnimatorTest, KeepsOrRestartsItsStateAcrossDeactivationAsAsked) {
    for (const bool keep : {false, true}) {
        // A new controller starts again from Hidden, so the second pass does not inherit Shown
        // from the first.
        anim->SetController(Panel());
        anim->keepAnimatorStateOnDisable = keep;
        anim->SetTrigger("show");
        Frames(60);
        ASSERT_TRUE(anim->IsPlaying("Shown"));
        panel->SetActive(false);
        // No frame runs between the two calls, so the state has to be kept or restarted by the
        // deactivation and activation themselves, not by an update.
        panel->SetActive(true);
        EXPECT_EQ(anim->IsPlaying("Shown"), keep) << "keep " << keep;
        EXPECT_EQ(anim->IsPlaying("Hidden"), !keep) << "keep " << keep;
    }
}

TEST_F(AnimatorTest, WithoutAControllerNothingPlaysAndCallsAreHarmless) {
    // SetUp has already assigned a controller, so this also covers taking one away. Setting
    // parameters then does nothing, and the queries answer false or 0.
    anim->SetController(nullptr);
    anim->SetTrigger("show");
    anim->SetInteger("type", 1);
    Frames(2);
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_FALSE(anim->IsPlaying("Hidden"));
    EXPECT_EQ(anim->layerCount(), 0);
}

TEST_F(AnimatorTest, AnUnknownPropertyIsReportedOnceAndTheOthersStillPlay) {
    auto c = Panel();
    c->clips[0].curves.push_back({"", "Nope.value", AnimationCurve::Constant(1)});
    anim->SetController(c);
    // Capture begins after SetController, so the warning counted is one given later, when the clip
    // is put to use. Ten frames follow, and a warning per sampled frame would push the count above
    // 1.
    ScopedLogCapture log;
    anim->SetTrigger("show");
    Frames(10);
    int warnings = 0;
    for (const auto& l : log.Lines()) warnings += l.text.find("'Nope.value'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_GT(group->alpha, 0.f);
}

TEST_F(AnimatorTest, SharedControllersLoadFromResourcesOnceAndBadPathsFailClearly) {
    namespace fs = std::filesystem;
    const char* previous = std::getenv("KALVO_CONTENT_DIR");
    // Copied because setenv may invalidate the pointer from getenv; after that, previous only
    // tells whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    fs::create_directories(dir() / "Resources" / "Animations");
    std::ofstream(dir() / "Resources" / "Animations" / "TestPanel.json") << kPanel;
    setenv("KALVO_CONTENT_DIR", dir().c_str(), 1);
    // Drops what was loaded under the former directory, so that the loads below look in the new
    // one. The same is done again before the variable is restored.
    Resources::UnloadAll();

    auto a = AnimatorControllerLibrary::Load("Animations/TestPanel");
    // Both loads return the same object, so a change made through one holder would show in all the
    // others.
    EXPECT_EQ(a, AnimatorControllerLibrary::Load("Animations/TestPanel"));
    ASSERT_EQ(a->layers.size(), 1u);
    EXPECT_EQ(a->layers[0].states.size(), 4u);
    EXPECT_THROW(AnimatorControllerLibrary::Load("Animations/Missing"), IOError);
    // A path that leads out of the resources is refused as a bad argument, apart from the IOError
    // for a file that is not there.
    EXPECT_THROW(AnimatorControllerLibrary::Load("../outside"), ArgumentError);

    Resources::UnloadAll();
    if (previous) setenv("KALVO_CONTENT_DIR", saved.c_str(), 1);
    else unsetenv("KALVO_CONTENT_DIR");
}

}  // namespace

namespace {

// Frames until the animator settles (at most 2 s); the count of frames it took.
int FramesUntilSettled(Animator& a) {
    int n = 0;
    // The trigger is taken in this frame. Before it IsAnimating is still false, and the loop would
    // end without waiting.
    MainLoop().RunFrames(1);
    while (a.IsAnimating() && n < 120) {
        MainLoop().RunFrames(1);
        ++n;
    }
    MainLoop().RunFrames(1);  // the exit transition
    // Neither the first frame nor the exit frame is counted. If the animator never settles the
    // result is 120, above the maxima callers compare it with.
    return n;
}

class PanelControllerContent : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Cached resources are dropped first, so that the controller comes from the content
        // directory in force now.
        Resources::UnloadAll();
        anim->SetController(AnimatorControllerLibrary::Load("Animations/Panel"));
    }
};

TEST_F(PanelControllerContent, ShowsAndHidesNormallyOrFastByTheTypeParameter) {
    struct Case {
        int type;
        int minFrames, maxFrames;
    };
    for (const Case c : {Case{0, 18, 24}, Case{1, 6, 11}}) {
        // Set before the trigger, since both are looked at when the transition is chosen. Unlike a
        // trigger it is not spent, so the hide below runs at the same speed as the show.
        anim->SetInteger("type", c.type);
        anim->SetTrigger("show");
        const int show = FramesUntilSettled(*anim);
        EXPECT_GE(show, c.minFrames) << c.type;
        // At 60 frames a second, 18 to 24 frames are 0.3 to 0.4 s and 6 to 11 are about 0.1 to
        // 0.18 s. The ranges do not overlap, so the wrong speed cannot pass.
        EXPECT_LE(show, c.maxFrames) << c.type;
        EXPECT_TRUE(anim->IsPlaying("Shown")) << c.type;
        EXPECT_FLOAT_EQ(group->alpha, 1.f);
        anim->SetTrigger("hide");
        const int hide = FramesUntilSettled(*anim);
        EXPECT_GE(hide, c.minFrames) << c.type;
        EXPECT_LE(hide, c.maxFrames) << c.type;
        EXPECT_TRUE(anim->IsPlaying("Hidden")) << c.type;
        EXPECT_FLOAT_EQ(group->alpha, 0.f);
    }
}

TEST_F(PanelControllerContent, ARepeatedRequestIsSpentWithoutReplayingOrLingering) {
    // If this trigger stayed pending, it would hide the panel soon after the show below, and the
    // check for Shown would fail.
    anim->SetTrigger("hide");  // already hidden
    Frames(2);
    EXPECT_TRUE(anim->IsPlaying("Hidden"));
    EXPECT_FALSE(anim->IsAnimating());
    anim->SetTrigger("show");
    FramesUntilSettled(*anim);
    anim->SetTrigger("show");  // already shown
    Frames(2);
    EXPECT_TRUE(anim->IsPlaying("Shown"));
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    // Nothing left pending: a later hide runs and stays hidden.
    anim->SetTrigger("hide");
    FramesUntilSettled(*anim);
    // Half a second more gives a leftover show trigger time to bring the panel back.
    Frames(30);
    EXPECT_TRUE(anim->IsPlaying("Hidden"));
}

}  // namespace
