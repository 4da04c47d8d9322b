/*
 * Checks the full-screen overlays, a black fade and a loading view, along with a segmented
 * progress bar and a dotted loading text. The fixture loads a JSON scene for each test and keeps
 * raw pointers into it. A test calls a component, moves engine time on with Seconds, Frames or
 * RunUntil, and then reads back colours, active flags and text. Fades are tasks that finish while
 * time advances, so their end state can be read only after time has moved. The last two tests
 * build their own elements on the canvas instead of using the overlay scene.
 */
#include <gtest/gtest.h>

#include "engine/async/CancellationToken.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Manager.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/LoadingTextIndicator.h"
#include "game/ui/ProgressBarSegmented.h"
#include "game/ui/UIOverlayPanel.h"
#include "tests/game/ui/UiWorld.h"

using namespace Kalvo::View;
using namespace KalvoTest;

namespace {

// Objects refer to each other by id, both in "children" and in the "ref" of a component field, so
// renumbering one means changing both. Text 6 sits inside row 5, which lets the whole information
// row be switched off apart from the bar and the percentage.
constexpr const char* kOverlayScene = R"({ "objects": [
  { "id": 1, "name": "Overlay", "components": [ { "type": "RectTransform", "fields": {
      "anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0] } }, { "type": "Canvas" },
      { "type": "UIOverlayPanel", "fields": { "_uiLoad": {"ref": 2, "component": "UIOverlaySceneLoad"},
        "_uiBlack": {"ref": 7, "component": "UIOverlayBlackScreen"} } } ], "children": [2, 7] },
  { "id": 2, "name": "Loading", "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" },
      { "type": "UIOverlaySceneLoad", "fields": { "_slider": {"ref": 3, "component": "Slider"},
        "_textProgress": {"ref": 4, "component": "Text"}, "_textInfo": {"ref": 6, "component": "Text"},
        "_canvasGroup": {"ref": 2, "component": "CanvasGroup"} } } ], "children": [3, 4, 5] },
  { "id": 3, "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Slider" } ] },
  { "id": 4, "name": "Percent", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
  { "id": 5, "name": "Info", "components": [ { "type": "RectTransform" } ], "children": [6] },
  { "id": 6, "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
  { "id": 7, "name": "Black", "components": [ { "type": "RectTransform" },
      { "type": "Image", "fields": { "color": {"r": 0, "g": 0, "b": 0, "a": 1} } },
      { "type": "UIOverlayBlackScreen", "fields": { "_bg": {"ref": 7, "component": "Image"} } } ] }
] })";

class OverlayTest : public UiWorld {
protected:
    UIOverlayPanel* overlay = nullptr;
    UIOverlayBlackScreen* black = nullptr;
    UIOverlaySceneLoad* load = nullptr;
    Engine::Image* image = nullptr;

    // The scene has to be loaded before the lookups, and the overlay found before it can hand out
    // its two parts. The pointers do not own anything; they stay usable as long as the loaded
    // scene does.
    OverlayTest() {
        Engine::Scenes().LoadFromJson("Overlay", kOverlayScene);
        overlay = Engine::GameObject::Find("Overlay")->GetComponent<UIOverlayPanel>();
        black = overlay->UIBlackScreen();
        load = overlay->UILoadScene();
        image = Engine::GameObject::Find("Overlay/Black")->GetComponent<Engine::Image>();
    }
    // GameObject::Find skips inactive objects, so the loading view must be shown before this is
    // called; otherwise the result of Find is null and is dereferenced.
    static std::string Percent() {
        return Engine::GameObject::Find("Overlay/Loading/Percent")->GetComponent<Engine::Text>()->text();
    }
};

// The two overlays hide in different ways: the loading view deactivates its whole object, while
// the black screen keeps its object and disables the Image.
TEST_F(OverlayTest, BothOverlaysStartHidden) {
    EXPECT_FALSE(load->gameObject().activeSelf());
    EXPECT_FALSE(image->enabled());
}

TEST_F(OverlayTest, TheBlackScreenAlphaSnapsAtItsEndsAndEnablesTheImageOnlyWhenVisible) {
    struct Case {
        float in, alpha;
        bool enabled;
    };
    // Values up to 0.01 snap to 0 and values from 0.99 snap to 1, with 0.5 passing through
    // unchanged. The closing 0 comes after visible cases, so it also proves that the image is
    // disabled again.
    for (const Case& c : {Case{0.005f, 0, false}, Case{0.01f, 0, false}, Case{0.5f, 0.5f, true},
                          Case{0.99f, 1, true}, Case{0.995f, 1, true}, Case{0, 0, false}}) {
        black->SetAlpha(c.in);
        EXPECT_FLOAT_EQ(image->color.a, c.alpha) << c.in;
        EXPECT_EQ(image->enabled(), c.enabled) << c.in;
    }
    // Setup takes its argument as std::any and expects a float; a string is refused with an
    // exception.
    black->Setup(std::any{0.4f});
    EXPECT_FLOAT_EQ(image->color.a, 0.4f);
    EXPECT_THROW(black->Setup(std::string("dark")), Engine::NotImplementedError);
    black->Hide();
    EXPECT_FLOAT_EQ(image->color.a, 0.4f);  // show and hide leave the alpha alone
    EXPECT_FALSE(image->enabled());
}

TEST_F(OverlayTest, FadingToBlackAndBackTakesHalfASecondEachAndEndsDisabled) {
    const float start = Engine::Time::time();
    auto show = black->ShowAsync({});
    // A quarter of a second is half of the 0.5 s fade, hence an alpha near 0.5.
    Seconds(0.25f);
    EXPECT_TRUE(image->enabled());
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    RunUntil(show);
    EXPECT_NEAR(Engine::Time::time() - start, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    const float mid = Engine::Time::time();
    auto hide = black->HideAsync({});
    RunUntil(hide);
    EXPECT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_NEAR(Engine::Time::time() - mid, 0.5f, 0.1f);
    EXPECT_FALSE(image->enabled());
}

TEST_F(OverlayTest, ACancelledFadeFailsTheCallerWhileTheFadeRunsOn) {
    Engine::CancellationTokenSource cts;
    auto show = black->ShowAsync(cts.Token());
    Seconds(0.1f);
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(show.IsCanceled());
    // Together with the 0.1 s before the cancel this exceeds the 0.5 s fade, so an alpha of 1
    // shows that cancelling released the caller without stopping the fade.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    Engine::CancellationTokenSource done;
    done.Cancel();
    // With a token that is already cancelled the task comes back cancelled at once, with no frame
    // in between.
    EXPECT_TRUE(black->HideAsync(done.Token()).IsCanceled());
}

TEST_F(OverlayTest, TheLoadingBarGlidesToTheProgressTheSceneLoaderReports) {
    auto& loader = Engine::GameObject::Create("SceneLoader").AddComponent<Kalvo::Managers::SceneLoader>();
    // The test stops here if the manager does not hand out this loader, because the progress
    // reports below would then say nothing about the bar.
    ASSERT_EQ(Kalvo::Managers::Manager::Scene(), &loader);
    load->Show();
    load->Setup(std::string("Loading the garage"));
    EXPECT_TRUE(Engine::GameObject::Find("Overlay/Loading/Info")->activeSelf());
    loader.OnLoadProgressUpdated(0.2f);
    Seconds(0.5f);
    loader.OnLoadProgressUpdated(1.5f);  // clamped to 1
    Seconds(1);
    // After 0.5 s of heading for 0.2 and 1 s of heading for 1, the bar must be on its way: past
    // 0.3 but short of 0.95. A bar that jumped to the reported value would break the upper bound.
    EXPECT_GT(load->DisplayedProgress(), 0.3f);
    EXPECT_LT(load->DisplayedProgress(), 0.95f);
    Seconds(5);
    EXPECT_NEAR(load->DisplayedProgress(), 1, 0.005f);
    EXPECT_EQ(Percent(), "100%");

    // ForceProgress skips the glide: bar and text are right without a frame passing.
    load->ForceProgress(0.5f);
    EXPECT_FLOAT_EQ(load->DisplayedProgress(), 0.5f);
    EXPECT_EQ(Percent(), "50%");
    load->SetDisplayedProgress(0.454f);
    EXPECT_EQ(Percent(), "45%");

    // An empty information line hides its row; reactivation resets the bar.
    load->SetTextInfo("");
    // Find sees active objects only, so null here means that the row was deactivated, not
    // destroyed.
    EXPECT_EQ(Engine::GameObject::Find("Overlay/Loading/Info"), nullptr);
    load->Hide();
    loader.OnLoadProgressUpdated(0.9f);  // not listening while hidden
    load->Show();
    // These frames would let the bar start moving if the 0.9 sent while hidden had been kept as a
    // target.
    Frames(3);
    EXPECT_FLOAT_EQ(load->DisplayedProgress(), 0);
}

TEST_F(OverlayTest, ASegmentedBarShowsFilledDifferenceAndEmptySegments) {
    Engine::GameObject& bar = EngineTesting::MakeElement("Segments", canvas, 0, 0, 1000, 50);
    Engine::Image& source = EngineTesting::MakeImage("Segment", bar, 0, 0, 40, 50);
    // The bar is inactive while the component is added, so the source image is set before
    // activation.
    bar.SetActive(false);
    auto& segmented = bar.AddComponent<ProgressBarSegmented>();
    segmented.SetSource(&source);
    bar.SetActive(true);
    segmented.Setup();  // again: the template survives
    // Over ten segments, 0.35 fills 3 whole ones (3.5 cut down), the second value 0.6 reaches
    // segment 6 and so marks 3 more as difference, and 4 stay empty.
    segmented.SetProgress(0.35f, 0.6f);
    const auto& segs = segmented.Segments();
    ASSERT_EQ(segs.size(), 10u);
    int filled = 0, diff = 0, empty = 0;
    for (const auto& s : segs) {
        if (s->color == segmented.Foreground()) ++filled;
        else if (s->color == segmented.Difference()) ++diff;
        else if (s->color == segmented.Background()) ++empty;
    }
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(diff, 3);
    EXPECT_EQ(empty, 4);
    EXPECT_FLOAT_EQ(segs[2]->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.x, 100);
    segmented.SetProgress(1);
    for (const auto& s : segs) EXPECT_EQ(s->color, segmented.Foreground());
}

TEST_F(OverlayTest, ALoadingTextCyclesItsDotsEveryHalfSecond) {
    Engine::GameObject& go = EngineTesting::MakeElement("Loading", canvas, 0, 0, 10, 10);
    auto& text = go.AddComponent<Engine::Text>();
    text.SetText("Loading");
    go.SetActive(false);
    go.AddComponent<LoadingTextIndicator>().SetText(&text);
    go.SetActive(true);
    // Two frames before the first sample put the later ones slightly past each half-second change
    // instead of right on it. The fifth sample shows the wrap from three dots back to none.
    Frames(2);
    std::vector<std::string> seen{text.text()};
    for (int i = 0; i < 4; ++i) {
        Seconds(0.5f);
        seen.push_back(text.text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
}

}  // namespace
