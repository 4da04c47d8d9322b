#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Image.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace Engine;

namespace {

// A generated car's body seen from its right side, lit from the camera's side, under a UI panel.
class SceneScreenshotTest : public EngineTesting::EngineTest {
protected:
    GameObject& eye = GameObject::Create("Eye");
    GameObject& sun = GameObject::Create("Sun");
    GameObject& body = GameObject::Create("Body");
    MeshRenderer* paint = nullptr;

    SceneScreenshotTest() {
        eye.AddComponent<Camera>().fieldOfView = 50;
        eye.transform().SetPosition({7, 0.6f, 0});
        eye.transform().LookAt({0, 0.5f, 0});
        sun.AddComponent<Light>().intensity = 1.2f;
        sun.transform().LookAt({-1, -0.4f, -0.2f});
        auto& r = body.AddComponent<MeshRenderer>();
        r.mesh = "Assets/Models/Cars/kestrel.gltf";
        r.node = "Body";
        r.Load();
        paint = &r;
    }

    std::unique_ptr<FrontEnd> Window(std::string& error) {
        FrontEndOptions o;
        o.width = 400;
        o.height = 300;
        o.software = true;
        o.hidden = true;
        return FrontEnd::Create(FrontEndKind::Window, o, &error);
    }

    static const unsigned char* At(const RgbaImage& img, Vector3 screen) {
        return img.at(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

}  // namespace

TEST_F(SceneScreenshotTest, TheWindowDrawsTheCarWhereTheCameraSaysInItsPaintUnderTheUi) {
    // The 3D view needs an X display (Xvfb in CI): OpenGL has no dummy driver.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display: the OpenGL 3D view is tested under xvfb-run";
    std::string error;
    auto frontEnd = Window(error);
    ASSERT_TRUE(frontEnd) << error;
    GameObject& canvas = EngineTesting::MakeCanvas();
    EngineTesting::MakeImage("Badge", canvas, 0, 0, 100, 100, {1, 0, 0, 1});  // bottom-left corner

    const Camera& camera = *Camera::main();
    const Vector3 side = camera.WorldToScreenPoint({0.875f, 0.45f, 0.3f}, 400, 300);  // the right door
    const Vector3 sky = camera.WorldToScreenPoint({0, 2.5f, 0}, 400, 300);           // above the roof
    ASSERT_GT(side.z, 0);
    const std::string png = (dir() / "car.png").string();
    frontEnd->RunFrame();
    ASSERT_TRUE(frontEnd->Screenshot(png));
    if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOT")) frontEnd->Screenshot(keep);
    RgbaImage img;
    ASSERT_TRUE(ReadPng(png, img));
    ASSERT_EQ(img.width, 400);
    const unsigned char* door = At(img, side);
    // The factory paint is a warm yellow: red over green over blue, and bright.
    EXPECT_GT(door[0], door[2] + 60) << int(door[0]) << "," << int(door[1]) << "," << int(door[2]);
    EXPECT_GT(door[1], door[2] + 30);
    // Above the roof is the camera's background colour; the UI panel covers the bottom-left corner.
    const unsigned char* bg = At(img, sky);
    const Color b = camera.backgroundColor;
    EXPECT_NEAR(bg[0], b.r * 255, 2);
    EXPECT_NEAR(bg[2], b.b * 255, 2);
    const unsigned char* badge = img.at(5, 295);
    EXPECT_EQ(badge[0], 255);
    EXPECT_EQ(badge[1], 0);

    // Repainting the paint slot changes the door's pixels.
    paint->materials[0].color = {0.1f, 0.2f, 0.9f, 1};
    frontEnd->RunFrame();
    ASSERT_TRUE(frontEnd->Screenshot(png));
    ASSERT_TRUE(ReadPng(png, img));
    door = At(img, side);
    EXPECT_GT(door[2], door[0] + 60) << int(door[0]) << "," << int(door[1]) << "," << int(door[2]);
}

TEST_F(SceneScreenshotTest, HeadlessRunsKeepTheSceneGraphAndDrawNoView) {
    FrontEndOptions o;
    o.width = 400;
    o.height = 300;
    auto frontEnd = FrontEnd::Create(FrontEndKind::Headless, o);
    frontEnd->RunFrame();
    EXPECT_FALSE(frontEnd->lastFrame().scene);
    ASSERT_TRUE(paint->modelNode());
    EXPECT_EQ(paint->materials.size(), paint->modelNode()->meshes.size());
    EXPECT_EQ(paint->materials[0].name, "paint_kestrel");
}
