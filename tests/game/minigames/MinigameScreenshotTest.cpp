/*
 * Plays two minigames in a real window and judges single pixels of the screenshots, so a scene
 * that runs but is drawn wrongly fails. Each test opens its stage, starts the game with
 * ExecuteAsync, runs frames up to a chosen moment and samples the colour under a world point
 * through the main camera. Colours are compared channel against channel rather than with exact
 * values, which leaves room for light and shading. Without an X display both tests skip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "game/minigames/CarSelectionMinigame.h"
#include "game/minigames/MinigameTrash.h"
#include "tests/game/minigames/MinigameStage.h"

namespace {

// Both stages in the window (OpenGL under Xvfb): what a player sees at the moments that matter.
class MinigameScreenshotTest : public KalvoTest::MinigameStage {
protected:
    bool Open(const std::string& key, const std::string& env) {
        // An unset and an empty DISPLAY both count as no display; the check comes before Load, so
        // a machine without one does not fail the expectation below.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        std::string error;
        EXPECT_TRUE(Load(key, env, error, Engine::FrontEndKind::Window)) << error;
        return frontEnd != nullptr;
    }
    // The colour drawn where the world point `p` is on screen, from a screenshot kept as `name`.
    std::array<int, 3> Pixel(const char* name, Engine::Vector3 p) {
        const std::string png = (dir() / name).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS")) frontEnd->Screenshot(std::string(keep) + "/" + name);
        Engine::RgbaImage img;
        EXPECT_TRUE(Engine::ReadPng(png, img));
        // The size has to match the 540 by 960 window that Load asks for, or the point lands on
        // another pixel. The point must also be in view, as the result indexes the image directly.
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(p, 540, 960);
        const unsigned char* px = img.at(static_cast<int>(s.x), static_cast<int>(s.y));
        return {px[0], px[1], px[2]};
    }
};

TEST_F(MinigameScreenshotTest, TheChosenCarDrivesToTheFrontOfTheLotWhereTheRigKeepsIt) {
    if (!Open("minigame_cars", "car_lot_env")) GTEST_SKIP() << "no X display: the 3D view is tested under xvfb-run";
    auto& game = *Engine::GameObject::Find("Minigame")->GetComponent<Kalvo::Controller::CarSelectionMinigame>();
    ASSERT_TRUE(RunUntil([&] { return game.ready(); }));
    auto run = game.ExecuteAsync({});
    Frames(200);
    auto* vostok = At("TimelineController", "tl_car_lot/Cars/vostok");
    // The factory paint (grey green) on the flank of the car in front.
    const auto choosing = Pixel("cars_choosing.png", vostok->transform().position() + Engine::Vector3{0.9f, 0.45f, 1.0f});
    EXPECT_GT(choosing[1], choosing[2]) << choosing[0] << "," << choosing[1] << "," << choosing[2];
    ASSERT_TRUE(Press("SELECT"));
    Frames(60);
    // A picture for the eye: the colour is dropped, though Pixel still checks that the file is
    // written and reads back.
    Pixel("cars_presentation.png", vostok->transform().position());
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
    Frames(30);
    auto* rig = Engine::GameObject::Find("CarRig");
    // The car now hangs under the rig, so the last sample can be placed from the rig's position
    // instead of the car's.
    EXPECT_EQ(vostok->transform().parent(), &rig->transform());
    const auto presented = Pixel("cars_presented.png", rig->transform().position() + Engine::Vector3{0, 0.78f, 1.3f});
    EXPECT_GT(presented[1], presented[2]) << presented[0] << "," << presented[1] << "," << presented[2];
}

TEST_F(MinigameScreenshotTest, EachTapEmptiesTheFloorIntoTheSkip) {
    if (!Open("minigame_trash", "trash_corner_env")) GTEST_SKIP() << "no X display: the 3D view is tested under xvfb-run";
    auto& game = *Engine::GameObject::Find("Minigame")->GetComponent<Kalvo::Controller::MinigameTrash>();
    auto run = game.ExecuteAsync({});
    Frames(10);
    auto* box = At("TimelineController", "tl_trash/Trash/box_a");
    // Copied before the first tap, so the later pictures look at the same spot of floor wherever
    // the box goes.
    const Engine::Vector3 where = box->transform().position();
    // The cardboard (tan) lies on the floor until the first tap.
    const auto before = Pixel("trash_start.png", where);
    EXPECT_GT(before[0], before[2] + 40) << before[0] << "," << before[1] << "," << before[2];
    ASSERT_TRUE(Tap("TrashUI", "TrashPanel/TrashTap"));
    Frames(25);
    Pixel("trash_throw.png", where);
    ASSERT_TRUE(RunUntil([&] { return At("TrashUI", "TrashPanel")->activeInHierarchy(); }));
    const auto after = Pixel("trash_after_first.png", where);
    // Blue must rise by more than 30 at that spot: from 80, say, to at least 111. The tan box has
    // little blue, so this tells that the floor shows again.
    EXPECT_GT(after[2], before[2] + 30) << after[0] << "," << after[1] << "," << after[2];
    for (int k = 1; k < 4; ++k) {
        ASSERT_TRUE(Tap("TrashUI", "TrashPanel/TrashTap"));
        // The next Tap returns false while the panel is away, so each throw has to finish first.
        // Three rounds here and the tap above make four loads; the fifth tap ends the game.
        ASSERT_TRUE(RunUntil([&] { return At("TrashUI", "TrashPanel")->activeInHierarchy(); }));
    }
    Pixel("trash_clean.png", where);
    ASSERT_TRUE(Tap("TrashUI", "TrashPanel/TrashTap"));
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }));
}

}  // namespace
