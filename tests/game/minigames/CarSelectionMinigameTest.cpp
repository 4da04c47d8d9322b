/*
 * Plays the car choice on a loaded stage, from the first car shown to the chosen one standing on
 * the rig. ExecuteAsync opens the panel; arrows, taps and swipes change the car, and confirming
 * takes the coins, records the owner and plays a presentation before the run completes. Without
 * enough coins a popup appears instead and the run goes on. Tests watch the panel, the camera, the
 * balance, the owner and the analytics file, and they run frames until a state is reached.
 */
#include "game/minigames/CarSelectionMinigame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/async/CancellationToken.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Text.h"
#include "game/economy/UICoinsViewPanel.h"
#include "game/minigames/CarStageTouch.h"
#include "game/minigames/UICarSelection.h"
#include "game/story/SceneCommands.h"
#include "game/story/TaggedText.h"
#include "game/vehicles/CarDummyController.h"
#include "tests/game/minigames/MinigameStage.h"

using Kalvo::Controller::CarSelectionMinigame;
using Kalvo::Utils::SHash;

namespace {

class CarSelectionTest : public KalvoTest::MinigameStage {
protected:
    void SetUp() override {
        MinigameStage::SetUp();
        std::string error;
        ASSERT_TRUE(Load("minigame_cars", "car_lot_env", error)) << error;
        // The game gets ready over some frames after the load, so every test waits here before
        // touching it.
        ASSERT_TRUE(RunUntil([&] { return game().ready(); }));
    }
    CarSelectionMinigame& game() { return *Engine::GameObject::Find("Minigame")->GetComponent<CarSelectionMinigame>(); }
    Kalvo::View::UICarSelection& ui() {
        return *At("CarSelectionUI", "CarSelection")->GetComponent<Kalvo::View::UICarSelection>();
    }
    // activeInHierarchy takes the parents into account, so the panel also counts as hidden when an
    // object above it is switched off.
    bool PanelShown() { return ui().gameObject().activeInHierarchy(); }
    std::string Shown() { return At("CarSelectionUI", "CarSelection/Card/Name")->GetComponent<Engine::Text>()->text(); }
    bool Tap(const std::string& button) {
        // Tests use short button names and the scene paths stay in one place. A name missing from
        // the map makes at() throw.
        static const std::map<std::string, std::string> paths = {
            {"CarNext", "CarSelection/Card/Selector/CarNext"}, {"CarPrevious", "CarSelection/Card/Selector/CarPrevious"},
            {"CarBuy", "CarSelection/Card/BuyNow/CarBuy"}, {"Ok", "CarSelection/NotEnoughCoins/Box/Ok"}};
        return MinigameStage::Tap("CarSelectionUI", paths.at(button));
    }
    bool BuyShown() { return At("CarSelectionUI", "CarSelection/Card/BuyNow")->activeInHierarchy(); }
    Engine::Transform& CameraT() { return Engine::Camera::main()->transform(); }
    int Coins() { return User().GetCoinsAsync().Result(); }
    // Counts how often the event name occurs in the analytics file, resuming one character after
    // each hit. If the file does not exist yet, nothing is read and the count is 0.
    static int Purchases() {
        std::ifstream in(Engine::AnalyticsService::File());
        std::stringstream all;
        all << in.rdbuf();
        int n = 0;
        for (std::size_t at = all.str().find("CarPurchased"); at != std::string::npos; at = all.str().find("CarPurchased", at + 1)) ++n;
        return n;
    }
    static float Distance(Engine::Vector3 a, Engine::Vector3 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    }
};

TEST_F(CarSelectionTest, TheFirstCarIsShownAtOnceAndTheCameraGlidesOnlyOnceTheGameRunsWithoutOvershooting) {
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Shown(), "Vostok GT");
    const Engine::Vector3 start = CameraT().position();
    // A change before the start only moves the target.
    ui().selector()->Step(true);
    // The target is a marker in the scene, one per car shown; stepping on from the first car
    // selects the marker of the second.
    EXPECT_EQ(game().target()->gameObject().name(), "cam_sable");
    Frames(30);
    // An exact comparison on purpose: before the run starts the camera must not move at all.
    EXPECT_EQ(Distance(CameraT().position(), start), 0.f);

    auto run = game().ExecuteAsync({});
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Shown(), "Sable R");
    float last = Distance(CameraT().position(), game().target()->position());
    // Makes sure there is a real way to go, otherwise the loop below would prove nothing.
    ASSERT_GT(last, 1.f);
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const float d = Distance(CameraT().position(), game().target()->position());
        // The distance may shrink or stay equal. If the camera glided past the target, it would
        // grow again on some frame and fail here.
        EXPECT_LE(d, last) << "frame " << i;
        last = d;
    }
    EXPECT_LT(last, 0.05f);
    EXPECT_FALSE(run.IsCompleted());
}

struct Choice {
    const char* name;
    int steps;           // presses of the right arrow
    int coins;           // the player's balance
    const char* owner;   // the hero's car afterwards; "" none
    int coinsAfter;
    int purchases;       // car purchases reported
};

// The base fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CarChoices : public CarSelectionTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(CarChoices, TheStoryCommandEndsWithTheCarOwnedPaidPresentedAndOnTheRigOrTheMissingCoinsPopup) {
    const Choice& c = GetParam();
    Await(User().TryAddCoinsAsync(c.coins));
    // Starts the game the way a story does, through its command, so the wait for the result is
    // covered as well.
    auto run = Kalvo::Model::Ink::MinigameCommand(Kalvo::Model::Ink::TaggedText("cars")).ExecuteAsync({});
    // The arrows read as words in the terminal.
    for (int i = 0; i < c.steps; ++i) ASSERT_TRUE(Press("Next car"));
    if (c.steps == 0) {
        // A free car: "select", no price; the terminal lists it by its label.
        EXPECT_FALSE(BuyShown());
        EXPECT_NE(ScreenText().find("Free tonight"), std::string::npos) << ScreenText();
        ASSERT_TRUE(Press("SELECT"));
    } else {
        // A car with a price must not offer SELECT, or it could be taken without paying.
        ASSERT_FALSE(Press("SELECT"));
        ASSERT_TRUE(Tap("CarBuy"));
    }
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Purchases(), c.purchases);
    // The refused purchase is checked completely in this branch, which returns because the run
    // stays open and the completion checks below do not apply.
    if (!*c.owner) {
        // The popup; afterwards the same car's price is offered again and the game goes on.
        ASSERT_TRUE(Tap("Ok"));
        Frames(30);
        EXPECT_TRUE(BuyShown());
        EXPECT_EQ(Shown(), "Kestrel Sport");
        EXPECT_EQ(At("CarSelectionUI", "CarSelection/Card/BuyNow/CarBuy/Price")->GetComponent<Engine::Text>()->text(), "150");
        EXPECT_NE(ScreenText().find("150 coins a night"), std::string::npos) << ScreenText();
        EXPECT_FALSE(Story().Car().GetOwner().IsValid());
        EXPECT_FALSE(run.IsCompleted());
        EXPECT_TRUE(game().isRunning());
        return;
    }
    // Owned at once, panels gone while the car presents itself; done when the section has played.
    EXPECT_EQ(Story().Car().GetOwner(), SHash(c.owner));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(run.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    // Result throws if the run failed or was cancelled, so this tells a proper end from a merely
    // completed one.
    run.Result();
    EXPECT_FALSE(game().isRunning());
    auto* rig = Engine::GameObject::Find("CarRig")->GetComponent<Kalvo::Controller::CarDummyController>();
    ASSERT_NE(rig->Car(), nullptr);
    EXPECT_EQ(rig->Car()->name(), c.owner);
    EXPECT_EQ(rig->Car()->transform().parent(), &rig->transform());
    // Checked a second time after the presentation, so a charge or a report made again at the end
    // would show.
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Purchases(), c.purchases);
}

// The balances follow from the prices: 30 coins less 25 for sable leaves 5, while kestrel costs
// 150, so the 30 stay untouched and nothing is reported. Taking the free car is not reported as a
// purchase either. The names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, CarChoices, ::testing::Values(
    Choice{"Free", 0, 0, "vostok", 0, 0},
    Choice{"PaidWithEnoughCoins", 1, 30, "sable", 5, 1},
    Choice{"PaidWithoutEnoughCoins", 2, 30, "", 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarSelectionTest, ATapOnACarShowsItAndASwipeStepsToTheNextOrThePreviousOne) {
    auto run = game().ExecuteAsync({});
    // The camera has to settle first, because the projected point depends on where it stands.
    ASSERT_TRUE(RunUntil([&] { return Distance(CameraT().position(), game().target()->position()) < 0.01f; }));
    // Where a tap lands among the cars: in a landscape view the neighbours are in sight too.
    auto& touch = *At("CarSelectionUI", "CarSelection/Stage")->GetComponent<Kalvo::Controller::CarStageTouch>();
    const Engine::Vector3 sable = At("TimelineController", "tl_car_lot/Cars/sable")->transform().position() +
                                  Engine::Vector3{0, 0.6f, 0};
    // The size given here must match the one passed to CarAt, or the point would belong to a
    // different view.
    const Engine::Vector3 at = Engine::Camera::main()->WorldToScreenPoint(sable, 1280, 720);
    // The check on z matters because a point behind the camera can also project to coordinates
    // inside the screen.
    ASSERT_TRUE(at.z > 0 && at.x > 0 && at.x < 1280 && at.y > 0 && at.y < 720) << at.x << " " << at.y;
    EXPECT_EQ(touch.CarAt({at.x, at.y}, 1280, 720), 1);
    // With at.x above 0, adding 1500 always lands to the right of the 1280 wide view, where there
    // is no car and the answer is -1.
    EXPECT_EQ(touch.CarAt({at.x + 1500, at.y}, 1280, 720), -1);
    // A tap on the car in front of the portrait camera keeps it; drags step on and back.
    TapAt(270, 420);
    EXPECT_EQ(Shown(), "Vostok GT");
    // Dragging left, from x 420 to 120, steps on through Vostok, Sable and Kestrel; dragging right
    // steps back.
    Drag(420, 120, 400);
    EXPECT_EQ(Shown(), "Sable R");
    ASSERT_TRUE(RunUntil([&] { return Distance(CameraT().position(), game().target()->position()) < 0.01f; }));
    Drag(420, 120, 400);
    EXPECT_EQ(Shown(), "Kestrel Sport");
    // Neither drag waits for the camera to arrive, and both still count: Kestrel to Sable, then
    // Sable to Vostok.
    Drag(120, 420, 400);
    Drag(120, 420, 400);
    EXPECT_EQ(Shown(), "Vostok GT");
    // Wrapping round from the first car to the last.
    ASSERT_TRUE(Tap("CarPrevious"));
    EXPECT_EQ(Shown(), "Kestrel Sport");
    // A short slide is no swipe.
    Drag(300, 280, 400);
    EXPECT_EQ(Shown(), "Kestrel Sport");
    EXPECT_FALSE(run.IsCompleted());
}

TEST_F(CarSelectionTest, CancellingEndsTheGameAsCancelledAndLeavesThePanelAsItIs) {
    Engine::CancellationTokenSource cts;
    auto run = game().ExecuteAsync(cts.Token());
    cts.Cancel();
    // The run notices the cancellation while frames pass, not inside Cancel itself as far as this
    // test asks.
    Frames(2);
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_THROW(run.Result(), Engine::OperationCanceledError);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Story().Car().GetOwner().IsValid());
    // With a token that is already cancelled the call itself throws, so there is no run to ask for
    // a result.
    EXPECT_THROW(game().ExecuteAsync(cts.Token()), Engine::OperationCanceledError);
}

TEST_F(CarSelectionTest, ACarNotOnTheStageIsAnError) {
    try {
        // The two errors differ: a proper id that no car on the stage has is an invalid operation,
        // while None names no car at all and is a bad argument.
        game().GetIndexByHash(SHash("tractor"));
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "no car info with hash tractor");
    }
    EXPECT_THROW(game().GetIndexByHash(SHash::None), Engine::ArgumentError);
}

}  // namespace

namespace {

TEST_F(CarSelectionTest, TheStepperHidesItsArrowsForOneCarAndRefusesACarNotInItsList) {
    auto& selector = *ui().selector();
    EXPECT_EQ(selector.Items().size(), 3u);
    try {
        selector.SetSelected(SHash("tractor"));
        FAIL();
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "hash missing tractor");
    }
    // Unlike an unknown car, None is accepted and leaves the first item selected.
    selector.SetSelected(SHash::None);
    EXPECT_EQ(selector.CurrentIndex(), 0);
    // One car: no arrows, the car shown at once, and confirming it ends the game.
    ui().Setup({SHash("kestrel")});
    EXPECT_EQ(Shown(), "Kestrel Sport");
    auto run = game().ExecuteAsync({});
    EXPECT_FALSE(Tap("CarNext"));
    EXPECT_FALSE(Tap("CarPrevious"));
    // Exactly the price of this car: a balance equal to the price is enough, and it ends at 0.
    Await(User().TryAddCoinsAsync(150));
    ASSERT_TRUE(Tap("CarBuy"));
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    EXPECT_EQ(Story().Car().GetOwner(), SHash("kestrel"));
    EXPECT_EQ(Coins(), 0);
}

}  // namespace

namespace {

// The game screen's balance beside the stage, shown or hidden as the screen had it.
class CarSelectionBalanceTest : public CarSelectionTest, public ::testing::WithParamInterface<bool> {
protected:
    // Calls the stage's SetUp directly and skips the one in CarSelectionTest, which would load the
    // minigame before the balance object exists. The load and the wait are therefore repeated at
    // the end.
    void SetUp() override {
        KalvoTest::MinigameStage::SetUp();
        auto& screen = Engine::GameObject::Create("GameScreen");
        screen.SetTag("UIRoot");
        auto& coins = Engine::GameObject::Create("Coins", &screen.transform());
        balance = &coins.AddComponent<Kalvo::View::UICoinsViewPanel>();
        coins.SetActive(GetParam());
        std::string error;
        ASSERT_TRUE(Load("minigame_cars", "car_lot_env", error)) << error;
        ASSERT_TRUE(RunUntil([&] { return game().ready(); }));
    }
    Kalvo::View::UICoinsViewPanel* balance = nullptr;
};

TEST_P(CarSelectionBalanceTest, TheBalanceIsShownWhileChoosingHiddenDuringThePresentationAndThenAsItWas) {
    auto run = game().ExecuteAsync({});
    // Holds for both parameters: a balance hidden before the run is switched on for the choice.
    EXPECT_TRUE(balance->gameObject().activeSelf());
    ASSERT_TRUE(Press("SELECT"));
    // Checked right after the press, while the presentation is still to play. Only when the run
    // has completed does the earlier state return.
    EXPECT_FALSE(balance->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    EXPECT_EQ(balance->gameObject().activeSelf(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CarSelectionBalanceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ShownBefore" : "HiddenBefore"; });

}  // namespace
