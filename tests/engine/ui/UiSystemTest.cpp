/*
 * Drives the UI toolkit from layout through drawing to touch. A test builds a small element tree,
 * BuildFrame lays it out and returns the draw commands, and Dispatch or Tap then sends pointer
 * events to the elements. Results are read from the draw list, the screen rectangles and the
 * counters hooked to the widgets' signals. Canvas coordinates run up and screen pixels run down,
 * so ScreenY converts between them. A frame is built before events go straight to Dispatch, while
 * Tap builds its own.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace EngineTesting;
using Kind = InputEvent::Kind;

namespace {

// Counts a button's clicks. The lambda captures this, so a Clicks has to stay where it was built
// while the button can still fire; a copy would leave the connection counting in the first object.
struct Clicks {
    int count = 0;
    Connection c;
    explicit Clicks(Button& b) : c(b.onClick.Connect([this] { ++count; })) {}
};

// Stands in for a draggable widget: it sits on the same GameObject as a button and records which
// drag callbacks arrive, with the delta of the latest one.
struct DragRecorder : Component, IDragHandler {
    int begins = 0, drags = 0, ends = 0;
    Vector2 lastDelta;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

class UiSystemTest : public EngineTest {
protected:
    // Both objects are made by member initialisers, after the EngineTest constructor and before
    // the test body, so each test starts with an empty canvas of sorting order 0 and an event
    // system.
    GameObject& canvas = MakeCanvas();
    GameObject& events = MakeEventSystem();

    // The button shares its GameObject with an Image, which gives it a picture to draw and an area
    // to touch. Tests that switch off raycastTarget rely on that pairing.
    Button& MakeButton(const char* name, GameObject& parent, float x0, float y0, float x1, float y1) {
        return MakeImage(name, parent, x0, y0, x1, y1).gameObject().AddComponent<Button>();
    }
};

TEST(UiLayout, AnchorsPivotsAndSizesResolveAgainstTheParent) {
    const UiRect parent{0, 0, 1000, 500};
    struct Case {
        Vector2 aMin, aMax, pos, size, pivot;
        UiRect expected;
    };
    // A rectangle is the anchor box grown by the size, then placed by the pivot. In the third case
    // both anchors meet at (500, 250), the position moves that to (510, 270), and a 200 x 100 box
    // centred there spans 410 to 610 and 220 to 320. With stretched anchors the size is a
    // difference: 1000 - 100 leaves a width of 900, from 50 to 950.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 1000, 500}},           // stretched
        {{0, 0}, {1, 1}, {0, 0}, {-100, -50}, {0.5f, 0.5f}, {50, 25, 950, 475}},     // inset by the delta
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {0.5f, 0.5f}, {410, 220, 610, 320}},
        {{1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1, 0}, {890, 10, 990, 60}},          // pivot at the corner
        {{0, 1}, {1, 1}, {0, 0}, {0, 80}, {0.5f, 1}, {0, 420, 1000, 500}},           // top bar
    };
    for (const Case& c : cases) {
        const UiRect r = UiLayout::Resolve(parent, c.aMin, c.aMax, c.pos, c.size, c.pivot);
        EXPECT_FLOAT_EQ(r.x0, c.expected.x0);
        EXPECT_FLOAT_EQ(r.y0, c.expected.y0);
        EXPECT_FLOAT_EQ(r.x1, c.expected.x1);
        EXPECT_FLOAT_EQ(r.y1, c.expected.y1);
    }
    // The canvas scaler blends the width and height ratios in log space.
    EXPECT_FLOAT_EQ(UiLayout::ScaleFactor(540, 960, 1080, 1920, 0.5f), 0.5f);
    // The width ratio is 1 and the height ratio 0.5. Halfway between them in log space is 2 to the
    // power -0.5, about 0.707, where a plain average would give 0.75. A blend of 0 takes the width
    // ratio alone.
    EXPECT_NEAR(UiLayout::ScaleFactor(1080, 960, 1080, 1920, 0.5f), std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(UiLayout::ScaleFactor(1080, 960, 1080, 1920, 0.f), 1.f);
}

TEST_F(UiSystemTest, ElementsAreDrawnInHierarchyOrderWithTheirScreenRectanglesAndGroupAlpha) {
    Image& back = MakeImage("Back", canvas, 0, 0, 1080, 1920, {0, 0, 1, 1});
    GameObject& group = MakeElement("Group", canvas, 100, 1700, 300, 1800);
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& front = MakeImage("Front", group, 0, 0, 200, 100, {1, 0, 0, 0.8f});
    GameObject& hidden = MakeElement("Hidden", canvas, 0, 0, 10, 10);
    hidden.AddComponent<Image>();
    // An inactive element adds no command, so three images give only two.
    hidden.SetActive(false);

    const DrawList frame = BuildFrame();
    ASSERT_EQ(frame.commands.size(), 2u);
    // A command's source is the address of the GameObject that drew it, which lets the test check
    // the order by identity.
    EXPECT_EQ(frame.commands[0].source, reinterpret_cast<std::uintptr_t>(&back.gameObject()));
    const DrawCommand& f = frame.commands[1];
    EXPECT_EQ(f.source, reinterpret_cast<std::uintptr_t>(&front.gameObject()));
    // Canvas y up becomes screen y down: the top edge at canvas 1800 is pixel row 120.
    EXPECT_FLOAT_EQ(f.rect.x, 100);
    EXPECT_FLOAT_EQ(f.rect.y, 120);
    EXPECT_FLOAT_EQ(f.rect.w, 200);
    EXPECT_FLOAT_EQ(f.rect.h, 100);
    // The group's alpha multiplies the image's own: 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(f.color.a, 0.4f);
    EXPECT_FLOAT_EQ(front.gameObject().GetComponent<RectTransform>()->screenRect().y, 120);
}

TEST_F(UiSystemTest, CanvasesDrawBySortingOrderAndTheTopMostOneTakesTheTouch) {
    GameObject& top = MakeCanvas(5);
    // Upper is made before Lower, so the canvas's sorting order, not the age of the button, has to
    // put it on top.
    Button& upper = MakeButton("Upper", top, 0, 0, 1080, 1920);
    Button& lower = MakeButton("Lower", canvas, 0, 0, 1080, 1920);
    Clicks upperClicks(upper), lowerClicks(lower);
    const DrawList frame = BuildFrame();
    ASSERT_EQ(frame.commands.size(), 2u);
    // The higher canvas comes last in the list and so is painted over the other; touches go
    // through the canvases the opposite way, topmost first.
    EXPECT_EQ(frame.commands[1].source, reinterpret_cast<std::uintptr_t>(&upper.gameObject()));
    Tap(540, 960);
    EXPECT_EQ(upperClicks.count, 1);
    EXPECT_EQ(lowerClicks.count, 0);
}

TEST_F(UiSystemTest, HitTestingFindsTheLastDrawnTargetUnderThePointer) {
    Button& below = MakeButton("Below", canvas, 0, 0, 500, 500);
    Button& above = MakeButton("Above", canvas, 250, 250, 750, 750);
    Clicks belowClicks(below), aboveClicks(above);

    Tap(300, ScreenY(300));  // the overlap: the later sibling is on top
    Tap(100, ScreenY(100));  // only the first
    EXPECT_EQ(aboveClicks.count, 1);
    EXPECT_EQ(belowClicks.count, 1);

    // A group that does not block raycasts lets the touch through to what lies below.
    above.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(300, ScreenY(300));
    EXPECT_EQ(belowClicks.count, 2);
    EXPECT_EQ(aboveClicks.count, 1);

    // An image that is no raycast target is invisible to touches, but its parent button is not.
    GameObject& deco = MakeElement("Deco", canvas, 0, 0, 1080, 1920);
    // Deco is the last sibling and covers the whole canvas, so it would take the taps below if it
    // were a raycast target.
    deco.AddComponent<Image>().raycastTarget = false;
    Tap(100, ScreenY(100));
    EXPECT_EQ(belowClicks.count, 3);
    // Only Deco lies under (900, 900), as both buttons end at 750 or before, so the result is
    // null.
    EXPECT_EQ(UiSystem::HitTest(900, ScreenY(900)), nullptr);
}

TEST_F(UiSystemTest, MasksClipTouchTargetsAndDrawingWhilePaddingWidensAButton) {
    GameObject& mask = MakeElement("Mask", canvas, 0, 0, 200, 200);
    mask.AddComponent<RectMask>();
    Button& inside = MakeButton("Inside", mask, 100, 100, 400, 400);
    Clicks clicks(inside);
    Tap(300, ScreenY(300));  // outside the mask: clipped away
    EXPECT_EQ(clicks.count, 0);
    Tap(150, ScreenY(150));
    EXPECT_EQ(clicks.count, 1);
    const DrawList frame = BuildFrame();
    ASSERT_EQ(frame.commands.size(), 1u);
    // The command carries the mask's width of 200 as its clip, not the button's own 300.
    EXPECT_FLOAT_EQ(frame.commands[0].clip.w, 200);

    // Padding shrinks the clip from its sides, in canvas units whatever the element's own scale.
    mask.GetComponent<RectMask>()->padding = {10, 50, 0, 0};
    // At scale 2 the mask covers 400 x 400, and the padding takes 10 off the width and 50 off the
    // height: 390 x 350. Padding that grew with the scale would give 380 x 300.
    mask.transform().SetLocalScale({2, 2, 1});
    const DrawList padded1 = BuildFrame();
    ASSERT_EQ(padded1.commands.size(), 1u);
    EXPECT_FLOAT_EQ(padded1.commands[0].clip.w, 390);
    EXPECT_FLOAT_EQ(padded1.commands[0].clip.h, 350);
    mask.transform().SetLocalScale({1, 1, 1});
    Tap(150, ScreenY(25));  // inside the mask, below its padded clip
    EXPECT_EQ(clicks.count, 1);

    Button& padded = MakeButton("Padded", canvas, 600, 600, 700, 700);
    // The touch area now begins at 580 instead of 600, so the tap at 590 counts and the one at 570
    // misses.
    padded.hitPadding = 20;
    Clicks paddedClicks(padded);
    Tap(590, ScreenY(650));
    Tap(570, ScreenY(650));
    EXPECT_EQ(paddedClicks.count, 1);
}

TEST_F(UiSystemTest, AFittedCanvasShowsItsWholeReferenceCentredAtAnyAspect) {
    Canvas& c = *canvas.GetComponent<Canvas>();
    c.referenceWidth = 540;
    c.referenceHeight = 960;
    // Fitting uses the smaller of the two ratios, so the whole reference stays in view. At 1280 x
    // 720 that is 720 / 960 = 0.75, giving 405 x 720 with (1280 - 405) / 2 = 437.5 left free on
    // either side. At 1080 x 2400 it is 2, giving a height of 1920 with 240 above and below.
    c.fit = true;
    GameObject& stage = GameObject::Create("Stage", &canvas.transform());
    stage.AddComponent<RectTransform>().sizeDelta = {540, 960};
    stage.AddComponent<Image>();
    struct Case {
        float w, h;
        ScreenRect expected;
    };
    for (const Case& k : {Case{540, 960, {0, 0, 540, 960}}, Case{1280, 720, {437.5f, 0, 405, 720}},
                          Case{1080, 2400, {0, 240, 1080, 1920}}}) {
        DrawList frame;
        // Called directly because the BuildFrame helper is fixed to the 1080 x 1920 screen.
        UiSystem::BuildFrame(frame, k.w, k.h, false);
        ASSERT_EQ(frame.commands.size(), 1u);
        const ScreenRect& r = frame.commands[0].rect;
        EXPECT_FLOAT_EQ(r.x, k.expected.x) << k.w;
        EXPECT_FLOAT_EQ(r.y, k.expected.y) << k.w;
        EXPECT_FLOAT_EQ(r.w, k.expected.w) << k.w;
        EXPECT_FLOAT_EQ(r.h, k.expected.h) << k.w;
    }
}

TEST_F(UiSystemTest, AClickNeedsTheReleaseOnTheElementThatTookThePress) {
    Button& a = MakeButton("A", canvas, 0, 0, 200, 200);
    Button& b = MakeButton("B", canvas, 400, 0, 600, 200);
    Clicks ca(a), cb(b);
    // Lays the buttons out before the events arrive, which Tap would otherwise do.
    BuildFrame();
    UiSystem::Dispatch({Pointer(Kind::PointerDown, 100, ScreenY(100)), Pointer(Kind::PointerUp, 500, ScreenY(100))});
    EXPECT_EQ(ca.count, 0);
    EXPECT_EQ(cb.count, 0);
    EXPECT_TRUE(EventSystem::current());
    // The press alone selects A, even though the release over B kept either button from clicking.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &a.gameObject());
    // Two pointers at once are tracked apart.
    UiSystem::Dispatch({Pointer(Kind::PointerDown, 100, ScreenY(100), 1), Pointer(Kind::PointerDown, 500, ScreenY(100), 2),
                        Pointer(Kind::PointerUp, 500, ScreenY(100), 2), Pointer(Kind::PointerUp, 100, ScreenY(100), 1)});
    // Pointer 2 is released before pointer 1, so both clicks arrive only if each pointer remembers
    // its own pressed element.
    EXPECT_EQ(ca.count, 1);
    EXPECT_EQ(cb.count, 1);
}

TEST_F(UiSystemTest, NoTouchReachesAnElementWhileTheEventSystemIsOffOrNotInteractable) {
    Button& b = MakeButton("B", canvas, 0, 0, 200, 200);
    Clicks clicks(b);
    // With its only event system disabled, current() is null and the tap goes nowhere. Enabling it
    // again is enough to bring touches back.
    events.GetComponent<EventSystem>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap(100, ScreenY(100));
    EXPECT_EQ(clicks.count, 0);
    events.GetComponent<EventSystem>()->SetEnabled(true);
    Tap(100, ScreenY(100));
    EXPECT_EQ(clicks.count, 1);

    // A non-interactable group above vetoes the button, even when pressed from code.
    auto& group = canvas.AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(100, ScreenY(100));
    // Press() asks the same question as a touch does, so code cannot click a button that its group
    // has switched off.
    b.Press();
    EXPECT_EQ(clicks.count, 1);
    // The group is opened again first, so that the button's own flag is the only thing left to
    // block the tap.
    group.interactable = true;
    b.interactable = false;
    Tap(100, ScreenY(100));
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(UiSystemTest, DraggingPastTheThresholdDragsInsteadOfClicking) {
    Button& b = MakeButton("B", canvas, 0, 0, 600, 600);
    // The recorder shares the button's GameObject, so one press could become either a click or a
    // drag.
    auto& drag = b.gameObject().AddComponent<DragRecorder>();
    Clicks clicks(b);
    BuildFrame();
    UiSystem::Dispatch({Pointer(Kind::PointerDown, 100, ScreenY(100)), Pointer(Kind::PointerMove, 105, ScreenY(100))});
    EXPECT_EQ(drag.begins, 0);  // within the threshold: still a tap
    UiSystem::Dispatch({Pointer(Kind::PointerMove, 160, ScreenY(100)), Pointer(Kind::PointerMove, 170, ScreenY(110)),
                        Pointer(Kind::PointerUp, 170, ScreenY(110))});
    // The move to 160 passes the threshold and counts both as the begin and as the first drag; the
    // move to 170 is the second. The release ends the drag and gives no click, although it happens
    // over the button.
    EXPECT_EQ(drag.begins, 1);
    EXPECT_EQ(drag.drags, 2);
    EXPECT_EQ(drag.ends, 1);
    // The delta covers the last move only, in screen pixels: 170 - 160 = 10 across, and -10 down
    // because a higher canvas point has a smaller pixel row.
    EXPECT_FLOAT_EQ(drag.lastDelta.x, 10);
    EXPECT_FLOAT_EQ(drag.lastDelta.y, -10);
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(UiSystemTest, ASliderFollowsThePointerAndItsFillFollowsTheValue) {
    GameObject& bar = MakeElement("Bar", canvas, 100, 100, 1100 - 100, 150);  // 900 wide
    bar.AddComponent<Image>();
    auto& slider = bar.AddComponent<Slider>();
    GameObject& fill = MakeElement("Fill", bar, 0, 0, 0, 0);
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    Connection c = slider.onValueChanged.Connect([&](float v) { seen.push_back(v); });
    BuildFrame();
    // The bar is 900 pixels wide for a range of 10, so one unit is 90 pixels. The press lands on
    // 3, the first move on 7.11, which rounds to 7, and the pixel at 5000 is clamped to 10. The
    // release there changes nothing and so reports nothing.
    UiSystem::Dispatch({Pointer(Kind::PointerDown, 100 + 90 * 3, ScreenY(120)),
                        Pointer(Kind::PointerMove, 100 + 90 * 7 + 10, ScreenY(120)),
                        Pointer(Kind::PointerMove, 5000, ScreenY(120)), Pointer(Kind::PointerUp, 5000, ScreenY(120))});
    EXPECT_EQ(seen, (std::vector<float>{3, 7, 10}));
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // The fill shows the value through its right anchor, as a share of the range: 10 of 10 is 1,
    // and 5 of 10 is 0.5.
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 1);
    // Setting the value silently still moves the fill; only the signal is held back, so seen keeps
    // its three entries.
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.5f);
}

TEST_F(UiSystemTest, AToggleFlipsOnClickAndShowsItsCheckOnlyWhileOn) {
    GameObject& t = MakeElement("Toggle", canvas, 0, 0, 100, 100);
    t.AddComponent<Image>();
    auto& toggle = t.AddComponent<Toggle>();
    Image& check = MakeImage("Check", t, 0, 0, 50, 50);
    toggle.graphic = Ref<Graphic>(&check);
    std::vector<bool> seen;
    Connection c = toggle.onValueChanged.Connect([&](bool on) { seen.push_back(on); });
    // The listener is already connected here, so the final list also proves that this silent
    // change was not reported.
    toggle.SetIsOnWithoutNotify(false);
    // Only the toggle's own image is drawn while it is off; the check adds the second command once
    // it is on.
    EXPECT_EQ(BuildFrame().commands.size(), 1u);
    Tap(50, ScreenY(50));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(BuildFrame().commands.size(), 2u);
    Tap(50, ScreenY(50));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiSystemTest, LayoutGroupsPlaceActiveChildrenWithPaddingAndSpacing) {
    GameObject& column = MakeElement("Column", canvas, 0, 0, 400, 1000);
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.paddingTop = 10;
    v.paddingLeft = 20;
    v.spacing = 5;
    GameObject& a = MakeElement("A", column, 0, 0, 100, 50);
    GameObject& gone = MakeElement("Gone", column, 0, 0, 100, 50);
    GameObject& b = MakeElement("B", column, 0, 0, 200, 30);
    gone.SetActive(false);
    GameObject& row = MakeElement("Row", canvas, 500, 0, 1000, 100);
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    // Both children together ask for 300 of the row's 500 pixels. Half of the spare 200 goes to
    // each, so C grows from 100 to 200 and D from 200 to 300, starting where C ends at 700.
    h.childForceExpandWidth = true;
    h.childControlHeight = true;
    GameObject& c = MakeElement("C", row, 0, 0, 100, 20);
    GameObject& d = MakeElement("D", row, 0, 0, 200, 20);
    BuildFrame();
    auto rect = [](GameObject& go) { return go.GetComponent<RectTransform>()->screenRect(); };
    EXPECT_FLOAT_EQ(rect(a).x, 20);
    EXPECT_FLOAT_EQ(rect(a).y, ScreenY(1000 - 10));
    // B sits one child and one gap below A's top. If the inactive element still took part, B would
    // be another 50 + 5 lower.
    EXPECT_FLOAT_EQ(rect(b).y, ScreenY(1000 - 10 - 50 - 5));
    // The column does not control widths here, so B keeps its own 200.
    EXPECT_FLOAT_EQ(rect(b).w, 200);
    // Forced expansion shares the spare 200 pixels; controlled height fills the row.
    EXPECT_FLOAT_EQ(rect(c).x, 500);
    EXPECT_FLOAT_EQ(rect(c).w, 200);
    EXPECT_FLOAT_EQ(rect(d).x, 700);
    EXPECT_FLOAT_EQ(rect(d).w, 300);
    EXPECT_FLOAT_EQ(rect(d).h, 100);
}

TEST_F(UiSystemTest, ScaledElementsDrawAndHitTestAboutTheirPivot) {
    Button& b = MakeButton("B", canvas, 400, 400, 600, 600);
    // MakeElement puts the pivot in the corner. Moving it to the centre needs the position moved
    // to (500, 500) as well, or the button would no longer cover 400 to 600.
    b.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    b.gameObject().GetComponent<RectTransform>()->anchoredPosition = {500, 500};
    b.gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
    Clicks clicks(b);
    const DrawList frame = BuildFrame();
    ASSERT_EQ(frame.commands.size(), 1u);
    // Halving the 200 pixel width about the centre at 500 leaves 450 to 550.
    EXPECT_FLOAT_EQ(frame.commands[0].rect.x, 450);
    EXPECT_FLOAT_EQ(frame.commands[0].rect.w, 100);
    // 420 is inside the unscaled rectangle but outside the drawn one, so it must miss.
    Tap(420, ScreenY(500));
    EXPECT_EQ(clicks.count, 0);
    Tap(460, ScreenY(500));
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(UiSystemTest, TheReaderViewListsTheTopMostScreenAndItsPressableButtons) {
    GameObject& title = MakeElement("Title", canvas, 0, 1800, 1080, 1900);
    title.AddComponent<Text>().SetText("<b>Menu</b>");
    Button& play = MakeButton("Play", canvas, 0, 0, 500, 100);
    MakeElement("Label", play.gameObject(), 0, 0, 500, 100).AddComponent<Text>().SetText("Play");
    Button& off = MakeButton("Off", canvas, 500, 0, 1000, 100);
    off.interactable = false;
    // A button whose picture takes no touches cannot be pressed either.
    MakeButton("Untouchable", canvas, 0, 200, 500, 300).gameObject().GetComponent<Image>()->raycastTarget = false;
    // Passing true asks for the readable description of the screen beside the draw commands.
    DrawList frame = BuildFrame(true);
    ASSERT_EQ(frame.screen.size(), 2u);
    EXPECT_EQ(frame.screen[0].text, "Menu");
    // A button and its label make one entry: the label's text with the button flag set. The title
    // shows that markup is left out of the text.
    EXPECT_EQ(frame.screen[1].text, "Play");
    EXPECT_TRUE(frame.screen[1].button);

    // A full-screen blocker (a popup's dim) starts a new screen: what lies below is not read.
    GameObject& popup = MakeElement("Popup", canvas, 0, 0, 1080, 1920);
    popup.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Button& ok = MakeButton("Ok", popup, 300, 900, 800, 1000);
    MakeElement("Label", ok.gameObject(), 0, 0, 500, 100).AddComponent<Text>().SetText("OK");
    frame = BuildFrame(true);
    ASSERT_EQ(frame.screen.size(), 1u);
    EXPECT_EQ(frame.screen[0].text, "OK");
}

TEST_F(UiSystemTest, ACanvasAboveThatBlocksNothingKeepsTheScreenBelowReadable) {
    MakeElement("Line", canvas, 0, 100, 1080, 300).AddComponent<Text>().SetText("Port Kalvo never sleeps.");
    // An overlay canvas (a fade to black, clear now) over the game's screen.
    GameObject& overlay = MakeCanvas(100);
    Image& black = MakeImage("Black", overlay, 0, 0, 1080, 1920, {0, 0, 0, 0});
    // As it takes no touches, this full-screen image is not a blocker like the popup's dim, and
    // the line below it stays readable.
    black.raycastTarget = false;
    MakeElement("Badge", overlay, 0, 1800, 200, 1900).AddComponent<Text>().SetText("Saved");
    const DrawList frame = BuildFrame(true);
    ASSERT_EQ(frame.screen.size(), 2u);
    // Entries from both canvases are joined in drawing order, the lower canvas first.
    EXPECT_EQ(frame.screen[0].text, "Port Kalvo never sleeps.");
    EXPECT_EQ(frame.screen[1].text, "Saved");
}

}  // namespace
