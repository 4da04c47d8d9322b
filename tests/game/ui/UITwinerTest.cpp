/*
 * Checks the twiner, which turns a progress from 0 to 1 into a pose of a UI element, and the parts
 * that drive it. A property computes a value from its rest value and offset; a twiner applies a
 * clip of such properties; a player spreads one factor over several twiners; panels move that
 * factor, or the time of a timeline, while showing and hiding. The tests climb the same ladder,
 * from a single property to timeline panels. A player poses its twiners in its own frame update,
 * so tests advance one frame before they read positions.
 */
#include "game/ui/UITwiner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/serialize/JsonReader.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/ui/UITwinerPanel.h"
#include "game/ui/UITwinerPlayer.h"
#include "game/ui/UITwinerTimelinePanel.h"
#include "game/ui/UITwinerTrack.h"
#include "tests/game/ui/UiWorld.h"

using namespace Kalvo::View;
using namespace KalvoTest;

namespace {

// Builds a property with the default configuration. With pin as the rest value, FadeIn runs from
// pin - off to pin and FadeOut from pin to pin + off.
Property Prop(EProperties flags, Engine::Vector3 pin, Engine::Vector3 off) {
    Property p;
    p.flags = flags;
    p.pin = pin;
    p.off = off;
    return p;
}

// Slides in from 300 pixels left of the rest position (FadeIn starts at pin - off).
Property SlideX(float off = 300) { return Prop(EProperties::AnchoredPositionX, {}, {off, 0, 0}); }

class UITwinerTest : public UiWorld {
protected:
    // The CanvasGroup is there for properties that drive alpha. The default name matters as well:
    // the timeline clip further down finds its twiner by the name "Element".
    UITwiner& MakeTwiner(std::vector<Property> props, const char* name = "Element") {
        Engine::GameObject& go = EngineTesting::MakeElement(name, canvas, 0, 0, 100, 100);
        go.AddComponent<Engine::CanvasGroup>();
        auto& t = go.AddComponent<UITwiner>();
        TwinerClip clip;
        clip.arr = std::move(props);
        t.SetClipMode(EClipSource::Self, clip);
        return t;
    }
    static float X(UITwiner& t) { return t.gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.x; }
};

TEST(TwinerProperty, MovesBetweenTheRestValueAndTheOffsetByModeAndTimeBounds) {
    Property p = SlideX();
    struct Case {
        EMoveMode mode;
        bool bounded;
        float t, x;
    };
    // With the bounds {0.5, 1} the movement is squeezed into the second half: t = 0.75 is (0.75 -
    // 0.5) / 0.5 = 0.5 of the way, so x is -150, and anything up to 0.5 stays at -300. Time past 1
    // is held at the end value.
    const Case cases[] = {
        {EMoveMode::FadeIn, false, 0, -300},    {EMoveMode::FadeIn, false, 0.5f, -150},
        {EMoveMode::FadeIn, false, 1, 0},       {EMoveMode::FadeOut, false, 0, 0},
        {EMoveMode::FadeOut, false, 1, 300},   {EMoveMode::FadeIn, true, 0.25f, -300},
        {EMoveMode::FadeIn, true, 0.5f, -300},  {EMoveMode::FadeIn, true, 0.75f, -150},
        {EMoveMode::FadeIn, true, 1, 0},        {EMoveMode::FadeIn, false, 1.5f, 0},
    };
    for (const Case& c : cases) {
        p.cfg.useTimeBounds = c.bounded;
        p.cfg.timeBounds = {0.5f, 1};
        EXPECT_FLOAT_EQ(p.Evaluate(c.t, c.mode).x, c.x) << c.t << " bounded " << c.bounded;
    }
    p.cfg.useTimeBounds = false;
    p.cfg.useCurve = true;
    // The curve reshapes time before the offset is applied: 0.25 gives 0.5 and so x = -150, while
    // 0.6 already gives 1, the rest position.
    p.cfg.curve.keys = {{0, 0}, {0.5f, 1}, {1, 1}};  // arrives half way through
    EXPECT_FLOAT_EQ(p.Evaluate(0.25f, EMoveMode::FadeIn).x, -150);
    EXPECT_FLOAT_EQ(p.Evaluate(0.6f, EMoveMode::FadeIn).x, 0);
    EXPECT_THROW(p.Evaluate(0.5f, static_cast<EMoveMode>(5)), Engine::NotImplementedError);
}

TEST_F(UITwinerTest, ProgressPosesEveryPropertyOfTheClip) {
    const Property rot = Prop(EProperties::RotationZ, {}, {0, 0, 90});
    const Property scale = Prop(EProperties::Scale2D, {1, 1, 1}, {0.5f, 0.5f, 0});
    const Property sy = Prop(EProperties::ScaleY, {0, 2, 0}, {});
    const Property alpha = Prop(EProperties::Alpha, {1, 1, 1}, {3, 3, 3});  // clamped into [0, 1]
    UITwiner& t = MakeTwiner({SlideX(), rot, scale, sy, alpha, Property{}});
    // Half way, each value is pin - off / 2: rotation 0 - 45, scale 1 - 0.25 = 0.75, and alpha 1 -
    // 1.5 = -0.5, which is clamped to 0. The empty property at the end must do no harm.
    t.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(X(t), -150);
    // Adding 360 before the remainder makes -45 and 315 read the same, whichever form the engine
    // returns.
    EXPECT_NEAR(std::fmod(t.transform().localEulerAngles().z + 360, 360.f), 315, 1e-3f);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(t.transform().localScale().y, 2);  // ScaleY comes later and keeps x
    EXPECT_FLOAT_EQ(t.gameObject().GetComponent<Engine::CanvasGroup>()->alpha, 0);
    t.SetProgress(1);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FLOAT_EQ(t.gameObject().GetComponent<Engine::CanvasGroup>()->alpha, 1);
}

TEST_F(UITwinerTest, TheSameProgressIsAppliedOnceUnlessForced) {
    UITwiner& t = MakeTwiner({SlideX()});
    t.SetProgress(0.5f);
    auto* rt = t.gameObject().GetComponent<Engine::RectTransform>();
    // 77 is a marker written behind the twiner's back. It survives a repeated SetProgress with the
    // same value and is overwritten once the update is forced.
    rt->anchoredPosition.x = 77;
    t.SetProgress(0.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 77);
    t.ManualUpdate(true);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -150);
}

TEST_F(UITwinerTest, EnablingStartsAtZeroAndUnsupportedSourcesFail) {
    UITwiner& t = MakeTwiner({SlideX()});
    t.gameObject().SetActive(false);
    // Activation resets the progress and poses the element straight away, so the start position is
    // there without waiting for a frame.
    t.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(t.Progress(), 0);
    EXPECT_FLOAT_EQ(X(t), -300);
    EXPECT_THROW(t.SetClipMode(EClipSource::Player, TwinerClip{}), Engine::NotImplementedError);

    Engine::GameObject& go = EngineTesting::MakeElement("FromAsset", canvas, 0, 0, 10, 10);
    // The object stays inactive until the clip source has been read from the data, so its first
    // update already uses the unsupported source.
    go.SetActive(false);
    auto& asset = go.AddComponent<UITwiner>();
    const auto data = nlohmann::json::parse(R"({"_clipSource": 1})");  // data naming the asset source
    Engine::JsonReader r(data);
    asset.Fields(r);
    Engine::ScopedLogCapture log;
    // The exception does not leave SetActive; it ends up in the log. The direct ManualUpdate call
    // below does let it through, which allows its message to be checked.
    go.SetActive(true);  // the first update fails
    EXPECT_TRUE(log.Contains("Asset)"));
    try {
        asset.ManualUpdate(true);
        FAIL() << "the asset source is not supported";
    } catch (const Engine::NotImplementedError& e) {
        EXPECT_EQ(std::string(e.what()), "Asset)");
    }
}

TEST_F(UITwinerTest, CaptureDefaultsRecordsTheCurrentPoseAsTheRestValues) {
    UITwiner& t = MakeTwiner({SlideX(), Prop(EProperties::RotationZ, {}, {}), Prop(EProperties::Alpha, {}, {})});
    t.gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition = {12, 34};
    t.gameObject().GetComponent<Engine::CanvasGroup>()->alpha = 0.25f;
    t.CaptureDefaults();
    const auto& arr = t.Clip().arr;
    // The whole anchored position goes into the pin, y as well as x, although this property moves
    // x alone.
    EXPECT_FLOAT_EQ(arr[0].pin.x, 12);
    EXPECT_FLOAT_EQ(arr[0].pin.y, 34);
    EXPECT_FLOAT_EQ(arr[2].pin.z, 0.25f);
}

TEST_F(UITwinerTest, APlayerRunsEachTwinerInItsOwnWindowOfTheFactor) {
    UITwiner& a = MakeTwiner({SlideX()}, "A");
    UITwiner& b = MakeTwiner({SlideX()}, "B");
    Engine::GameObject& go = EngineTesting::MakeElement("Player", canvas, 0, 0, 10, 10);
    auto& player = go.AddComponent<UITwinerPlayer>();
    // Twiners and timers are matched by index, so both lists need the same order and length.
    player.twiners = {Engine::Ref<UITwiner>(&a), Engine::Ref<UITwiner>(&b)};
    player.timers = {{0, 0.5f}, {0.5f, 1}};
    struct Case {
        float f, ax, bx;
    };
    // A factor of 0.25 is half of A's window and lies before B's, giving -150 and -300; 0.75 is
    // past A's window and half of B's. The jump from 1 to 0 at the end checks that both go back to
    // their start.
    for (const Case& c : {Case{0.25f, -150, -300}, Case{0.5f, 0, -300}, Case{0.75f, 0, -150}, Case{1, 0, 0},
                          Case{0, -300, -300}}) {
        player.SetProgress(c.f);
        Frames(1);
        EXPECT_FLOAT_EQ(X(a), c.ax) << c.f;
        EXPECT_FLOAT_EQ(X(b), c.bx) << c.f;
    }
    // An empty window has no length to divide by, so it acts as a step: 0 up to its edge and 1
    // beyond.
    EXPECT_FLOAT_EQ(UITwinerPlayer::Window(0.3f, {0.3f, 0.3f}), 0);
    EXPECT_FLOAT_EQ(UITwinerPlayer::Window(0.4f, {0.3f, 0.3f}), 1);
}

class UITwinerPanelTest : public UITwinerTest {
protected:
    UITwiner* twiner = nullptr;
    UITwinerPanel* panel = nullptr;
    // A single window of 0 to 1 makes the twiner's progress equal to the panel's factor. The
    // object is left inactive, so ShowAsync has to activate it, and with it the player on the same
    // object.
    UITwinerPanelTest() {
        twiner = &MakeTwiner({SlideX()});
        Engine::GameObject& go = EngineTesting::MakeElement("Panel", canvas, 0, 0, 10, 10);
        auto& player = go.AddComponent<UITwinerPlayer>();
        player.twiners = {Engine::Ref<UITwiner>(twiner)};
        player.timers = {{0, 1}};
        const auto data = nlohmann::json::parse(R"({"_timeTransition": 0.5})");
        Engine::JsonReader r(data);
        panel = &go.AddComponent<UITwinerPanel>();
        panel->Fields(r);
        panel->SetPlayer(&player);
        go.SetActive(false);
    }
};

TEST_F(UITwinerPanelTest, ShowAndHideAnimateTheFactorOverTheTransitionTime) {
    const float start = Engine::Time::time();
    auto show = panel->ShowAsync({});
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Seconds(0.25f);
    // 300 pixels in 0.5 s is 600 pixels a second, so a tolerance of 20 allows a lag of about 0.03
    // s, including the player's late frame.
    EXPECT_NEAR(X(*twiner), -150, 20);
    RunUntil(show);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_NEAR(Engine::Time::time() - start, 0.5f, 0.05f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(*twiner), 0);

    auto hide = panel->HideAsync({});
    RunUntil(hide);
    Frames(1);
    EXPECT_FLOAT_EQ(X(*twiner), -300);
    EXPECT_TRUE(panel->gameObject().activeSelf());  // a hidden twiner panel stays active at factor 0
}

TEST_F(UITwinerPanelTest, ACancelledTransitionStopsWhereItIsAndTheCallerIsCancelled) {
    Engine::CancellationTokenSource cts;
    auto show = panel->ShowAsync(cts.Token());
    Seconds(0.2f);
    cts.Cancel();
    Frames(1);  // the player poses the last factor one frame late
    EXPECT_TRUE(show.IsCanceled());
    const float x = X(*twiner);
    Seconds(0.5f);
    // Unlike the black screen's fade, a cancelled panel transition stops: the element is still in
    // the same place half a second later.
    EXPECT_FLOAT_EQ(X(*twiner), x);
    EXPECT_FALSE(panel->IsTransitioning());
}

TEST_F(UITwinerPanelTest, ATransitionStartedWhileAnotherRunsTakesOverAndReleasesTheFirstCaller) {
    auto show = panel->ShowAsync({});
    Seconds(0.2f);
    auto hide = panel->HideAsync({});
    Frames(1);
    // The first caller must not be left waiting after the takeover; whether its task counts as
    // successful or cancelled is left open here.
    EXPECT_TRUE(show.IsCompleted());
    RunUntil(hide);
    Frames(1);
    EXPECT_FLOAT_EQ(X(*twiner), -300);
}

// A timeline of `seconds` with one twiner track whose clip spans it all, bound to the panel.
std::shared_ptr<Engine::TimelineAsset> TwinerTimeline(double seconds) {
    auto tl = std::make_shared<Engine::TimelineAsset>();
    Engine::TrackAsset track;
    track.type = Kalvo::Playables::UITwinerTrackAsset::TypeName;
    Engine::TimelineClip clip;
    clip.start = 0;
    clip.duration = seconds;
    auto data = std::make_shared<Kalvo::Playables::UITwinerClipAsset>();
    data->targetTwiner = "Element";
    data->clip.arr = {SlideX()};
    clip.data = data;
    // push_back stores copies, so the clip must be complete before it joins the track, and the
    // track before it joins the timeline.
    track.clips.push_back(clip);
    tl->tracks.push_back(track);
    return tl;
}

TEST_F(UITwinerTest, ATimelineTrackPosesItsTwinersByClipProgress) {
    // The twiner starts with an empty clip; what it shows below comes from the timeline's clip.
    UITwiner& t = MakeTwiner({});
    auto& director = canvas.AddComponent<Engine::PlayableDirector>();
    director.playOnAwake = false;
    director.SetTimeline(TwinerTimeline(2));
    director.SetTime(0.5);
    director.Evaluate();
    EXPECT_EQ(t.ClipSource(), EClipSource::Timeline);
    // 0.5 s into a 2 s clip is a progress of 0.25, so x = -300 + 75 = -225. At 3 s, past the end
    // of the clip, the final pose holds.
    EXPECT_FLOAT_EQ(X(t), -225);
    director.SetTime(3);
    director.Evaluate();
    EXPECT_FLOAT_EQ(X(t), 0);
}

TEST_F(UITwinerTest, ATimelinePanelPlaysItsTimelineInTheChosenTimeBothWays) {
    UITwiner& t = MakeTwiner({});
    auto& director = canvas.AddComponent<Engine::PlayableDirector>();
    director.playOnAwake = false;
    director.SetTimeline(TwinerTimeline(2));
    auto& panel = canvas.AddComponent<UITwinerTimelinePanel>();
    panel.director = &director;
    // The float is the length of the whole transition, so the 2 s timeline is played in 0.5 s,
    // four times as fast.
    panel.Setup(std::any{0.5f});
    EXPECT_THROW(panel.Setup(std::string("fast")), Engine::NotImplementedError);

    const float start = Engine::Time::time();
    auto show = panel.ShowAsync({});
    RunUntil(show);
    EXPECT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_NEAR(Engine::Time::time() - start, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_DOUBLE_EQ(director.time(), 2);

    auto hide = panel.HideAsync({});
    Seconds(0.25f);
    // Half of the hide has passed, so the director has run back from 2 to about 1.
    EXPECT_NEAR(director.time(), 1, 0.1);
    RunUntil(hide);
    EXPECT_DOUBLE_EQ(director.time(), 0);
    EXPECT_FLOAT_EQ(X(t), -300);

    Engine::CancellationTokenSource cts;
    cts.Cancel();
    EXPECT_TRUE(panel.ShowAsync(cts.Token()).IsCanceled());
    panel.mode = 9;
    // An unknown mode is reported through the task as a fault and is not thrown at the caller.
    EXPECT_TRUE(panel.ShowAsync({}).IsFaulted());
}

}  // namespace
