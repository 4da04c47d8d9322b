/*
 * Runs the garage scene frame by frame behind a headless, windowed or terminal front end and
 * checks what a player would meet there. Start creates the front end, loads the stand and the
 * garage, and runs frames until the manager has its car set up. Tests then press buttons by label
 * or type their numbers, let the camera land, and compare the screen text, pixels or terminal
 * output with the state of the manager, the camera and the story's car. Nothing moves between
 * calls unless frames are run, so a check that follows a press has to allow for the frames its
 * effect needs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/customization/GarageCameraController.h"
#include "game/customization/GarageManager.h"
#include "game/customization/GarageUI.h"
#include "game/customization/ModificationPanel.h"
#include "tests/game/customization/GarageWorld.h"
#include "tests/game/customization/ScreenReading.h"

using Kalvo::Controller::GarageCameraController;
using Kalvo::Controller::GarageManager;

namespace {

// The shipped garage scene and its stand, driven through a front end as a player would.
class GarageSceneTest : public KalvoTest::GarageWorld {
protected:
    std::unique_ptr<Engine::FrontEnd> frontEnd;

    // The size, software, hidden and sprite directory settings overwrite the caller's, so only the
    // remaining options, such as inputFd and out, pass through. A false result means no front end
    // was created, and the tests print `error` as the reason. The story's car and the active
    // filter have to be ready before this call, because the garage sets itself up during the
    // frames run here.
    bool Start(Engine::FrontEndKind kind, std::string& error, Engine::FrontEndOptions o = {}) {
        o.width = 540;
        o.height = 960;
        o.software = o.hidden = true;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        frontEnd = Engine::FrontEnd::Create(kind, o, &error);
        if (!frontEnd) return false;
        Engine::Scenes().LoadAdditive("Assets/Scenes/Special/garage_stand_env.scene");
        Engine::Scenes().LoadAdditive("Assets/Scenes/Special/Garage.scene");
        Run([&] { return manager().carSetup() != nullptr; });
        return true;
    }
    template <class F>
    void Run(F done, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame.
        // Running out of frames is not reported; the caller has to check the state afterwards.
        for (int i = 0; i < frames && !done(); ++i) frontEnd->RunFrame();
    }
    // Relies on the order of root objects: the manager sits on the first root of the scene holding
    // the "UIRoot" tag, and the camera controller on the second root of the scene holding
    // "MainCamera". Reordering those roots breaks both lookups.
    GarageManager& manager() { return *Engine::Scenes().FindWithTag("UIRoot")->scene()->RootObjects()[0]->GetComponent<GarageManager>(); }
    GarageCameraController& camera() {
        return *Engine::Scenes().FindWithTag("MainCamera")->scene()->RootObjects()[1]->GetComponent<GarageCameraController>();
    }
    // A flight that has not begun yet also reads as stopped, so the first wait gives it up to five
    // frames to start. Without that, the second wait could return at once and the test would
    // measure the old view. If no flight starts, the method simply carries on.
    void Land() {
        Run([&] { return !camera().interpolator()->stopped(); }, 5);
        Run([&] { return camera().interpolator()->stopped(); });
        frontEnd->RunFrame();
    }
    // Presses the button whose label is `label` on the screen as the terminal lists it.
    void Press(const std::string& label) {
        if (!KalvoTest::PressLabelled(*frontEnd, label)) ADD_FAILURE() << "no button " << label;
    }
    static std::string ScreenText() { return KalvoTest::ScreenText(); }
};

}  // namespace

TEST_F(GarageSceneTest, TheCameraFramesEachOpenedCategoryAndTheScreenDescribesTheCar) {
    std::string error;
    ASSERT_TRUE(Start(Engine::FrontEndKind::Headless, error)) << error;
    EXPECT_EQ(manager().carSetup()->Car()->transform().parent(), &manager().transform());
    Land();
    EXPECT_EQ(camera().lastCategory, Kalvo::Utils::SHash("wheels"));
    // Copied by value, because the same position is compared again after the camera has flown to
    // the paint view.
    const Engine::Vector3 framed = camera()._tmp->position();
    EXPECT_LT(Engine::Vector3::Distance(Engine::Camera::main()->transform().position(), framed), 0.05f);
    // The terminal reads the car and its parts, and the tabs and items as buttons.
    const std::string text = ScreenText();
    EXPECT_NE(text.find("Wheels: Stock wheels"), std::string::npos) << text;
    // The bar after the label sets a button apart from plain text such as the "Wheels: Stock
    // wheels" line.
    EXPECT_NE(text.find("Paint|"), std::string::npos) << text;

    Press("Paint");
    Land();
    EXPECT_EQ(camera().lastCategory, Kalvo::Utils::SHash("colors"));
    EXPECT_GT(Engine::Vector3::Distance(Engine::Camera::main()->transform().position(), framed), 1.f);
    Press("Previous");  // from the first colour round to the last
    EXPECT_NE(ScreenText().find("Paint: Redline red"), std::string::npos) << ScreenText();
    Press("Done");
    // Leaving takes further frames after the press, and the equipped paint is read only once the
    // manager has exited.
    Run([&] { return manager().exited(); });
    EXPECT_EQ(Story().Car().GetEquippedItem(Kalvo::Utils::SHash("colors")), Kalvo::Utils::SHash("paint_redline"));
}

TEST_F(GarageSceneTest, TheWindowShowsTheCarsPaintChangeWhereTheCameraSaysTheCarIs) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display: the OpenGL 3D view is tested under xvfb-run";
    std::string error;
    ASSERT_TRUE(Start(Engine::FrontEndKind::Window, error)) << error;
    Press("Paint");
    Land();
    // The hood, seen from the colour view above the car's front corner.
    const Engine::Camera& eye = *Engine::Camera::main();
    // Projects a point in the world to a pixel. The 540 by 960 here must match the size set in
    // Start, or the sample lands elsewhere in the screenshot.
    const Engine::Vector3 hood = eye.WorldToScreenPoint({0.2f, 0.73f, 1.3f}, 540, 960);
    // Saves a screenshot in the test's directory, reads it back and returns the red, green and
    // blue under the hood point. KALVO_KEEP_SCREENSHOT is used as a bare prefix for a second copy:
    // "/tmp/a_" gives "/tmp/a_factory.png", and a directory needs its trailing slash.
    auto pixel = [&](const char* name) {
        const std::string png = (dir() / name).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOT")) frontEnd->Screenshot(std::string(keep) + name);
        Engine::RgbaImage img;
        EXPECT_TRUE(Engine::ReadPng(png, img));
        const unsigned char* p = img.at(static_cast<int>(hood.x), static_cast<int>(hood.y));
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const auto factory = pixel("factory.png");
    EXPECT_GT(factory[1], factory[2] + 30) << factory[0] << "," << factory[1] << "," << factory[2];  // yellow
    Press("Previous");
    const auto red = pixel("redline.png");
    EXPECT_GT(red[0], red[1] + 60) << red[0] << "," << red[1] << "," << red[2];
    // Compares the same pixel before and after the press, so the change must come from the paint
    // and not merely from a reddish view.
    EXPECT_LT(red[1], factory[1] - 40);
}

// In the terminal the garage is read as text, the car and its parts first, and used by numbers.
TEST_F(GarageSceneTest, TheTerminalDescribesTheCarAndItsPartsAndNumbersPressTheButtons) {
    // The test types into the write end, fds[1], and the front end reads its input from fds[0].
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::ostringstream out;
    Engine::FrontEndOptions o;
    o.inputFd = fds[0];
    o.out = &out;
    std::string error;
    ASSERT_TRUE(Start(Engine::FrontEndKind::Terminal, error, o)) << error;
    Land();
    // The number a button has on the last screen printed.
    auto number = [&](const std::string& label) {
        // The output holds every screen printed so far, hence the search from the end. With "\n4.
        // Paint\n" the match starts at the dot, the line start is just after the previous newline,
        // and "4" is returned. An empty result means the label has not been printed as a numbered
        // button at all.
        const std::string text = out.str();
        const std::size_t at = text.rfind(". " + label + "\n");
        if (at == std::string::npos) return std::string();
        const std::size_t start = text.rfind('\n', at) + 1;
        return text.substr(start, at - start);
    };
    // A failed ASSERT leaves only this lambda, and the test goes on after it. The condition that
    // never holds makes Run spend all 90 frames, time for the line to be read and the screen
    // printed again.
    auto type = [&](const std::string& label) {
        const std::string n = number(label);
        ASSERT_FALSE(n.empty()) << "no button " << label << " in\n" << out.str();
        const std::string line = n + "\n";
        ASSERT_EQ(write(fds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        Run([] { return false; }, 90);
    };
    // Cuts out the last description of the car. The rfind with position 0 below is a "starts with"
    // test, so the name and the three parts must come first and in this order.
    const std::string first = out.str().substr(out.str().rfind("Kestrel Sport\n"));
    EXPECT_EQ(first.rfind("Kestrel Sport\nWheels: Stock wheels\nPaint: Factory paint\nExhaust: Stock exhaust\n", 0), 0u) << first;
    type("Paint");
    EXPECT_EQ(camera().lastCategory, Kalvo::Utils::SHash("colors"));
    EXPECT_TRUE(number("Buy now").empty());
    type("Next");  // the midnight paint, 100 coins
    EXPECT_NE(out.str().rfind("Paint: Midnight blue"), std::string::npos);
    EXPECT_FALSE(number("Buy now").empty()) << out.str();
    type("Done");  // asks to buy the premium selection first
    type("Buy all");
    // Gives a wrong exit 60 frames in which to show itself. The paint costs 100 coins and the test
    // adds none, so the purchase must stop at the popup.
    Run([&] { return manager().exited(); }, 60);
    EXPECT_FALSE(manager().exited()) << "left without paying";
    EXPECT_FALSE(number("Get coins").empty()) << "no not-enough-coins popup in\n" << out.str();
    close(fds[1]);
    close(fds[0]);
}

// The performance panel steps up from the stage equipped and never below it; the interior zoom
// hides the controls and the camera flies in and back to the view it left.
using Kalvo::Utils::SHash;

TEST_F(GarageSceneTest, ThePerformanceStagesStepUpFromTheEquippedOneAndTheZoomHidesTheControls) {
    auto& car = Story().Car();
    // This filter also offers lowering, and set-up fails when the inventory lacks that category,
    // so both are filled before Start.
    for (auto [cat, item] : {std::pair{"lowering", "lower_stock"}, {"performance", "perf_stage2"}}) {
        car.AddItem(SHash(cat), SHash(item));
        car.EquipItem(SHash(cat), SHash(item));
    }
    Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash("gf_ep3_finale");  // four stages
    std::string error;
    ASSERT_TRUE(Start(Engine::FrontEndKind::Headless, error)) << error;
    Land();
    // Needs a bar on both sides, so only a whole label matches.
    auto shows = [&](const std::string& label) { return ScreenText().find("|" + label + "|") != std::string::npos; };
    EXPECT_TRUE(shows("Stock wheels"));
    Press("Performance");
    Land();
    EXPECT_EQ(camera().lastCategory, SHash("performance"));
    const auto& panel = *manager().ui()->Modification();
    EXPECT_EQ(panel.CurrentStage(), 2);
    EXPECT_FALSE(shows("Stock wheels")) << "the parts stay on screen";
    EXPECT_FALSE(shows("Down"));
    ASSERT_TRUE(shows("Up"));
    Press("Up");
    // Stage 2 is equipped and 3 is the last of the four, counted from 0. One step up therefore
    // removes "Up", and one step back reaches the equipped stage and removes "Down".
    EXPECT_EQ(panel.SelectedStage(), 3);
    EXPECT_EQ(manager().cart()->GetSelectedOfCategory(SHash::Performance), SHash("perf_race"));
    EXPECT_TRUE(shows("Buy now"));
    EXPECT_FALSE(shows("Up"));
    Press("Down");
    EXPECT_EQ(panel.SelectedStage(), 2);
    EXPECT_FALSE(shows("Down"));

    Press("Interior");
    Land();
    EXPECT_EQ(camera().lastCategory, SHash("interior"));
    EXPECT_FALSE(shows("Done"));
    EXPECT_FALSE(shows("Up"));
    // The same button leads out again, and the camera must return to the performance view it came
    // from, not to the first category.
    Press("Interior");
    Land();
    EXPECT_EQ(camera().lastCategory, SHash("performance"));
    EXPECT_TRUE(shows("Done"));
    EXPECT_TRUE(shows("Up"));
    EXPECT_FALSE(shows("Stock wheels")) << "the zoom brought back the parts";
    Press("Parts");
    EXPECT_TRUE(shows("Stock wheels"));
}
