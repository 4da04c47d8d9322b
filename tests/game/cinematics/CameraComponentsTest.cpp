/*
 * Exercises the camera components on real scene objects. The layer data turns a share per layer
 * into a distance, the controller hands those distances to the cameras below it, and the scene
 * view is collected to see that they take effect. The remaining tests cover a component that acts
 * on a camera found through a tagged root, and an overlay stepped frame by frame against a
 * formula.
 */
#include "game/cinematics/CameraComponents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "engine/scene/GameObject.h"
#include "game/flow/Tags.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo::Controller;

namespace {

class CameraComponentsTest : public EngineTesting::EngineTest {
protected:
    // Errors logged while `f` runs.
    template <class F>
    std::vector<std::string> Errors(F&& f) {
        std::vector<std::string> lines;
        auto old = Engine::Log::CurrentSink();
        // Takes the place of the old sink while `f` runs, so messages of other levels are dropped.
        // The text is copied because a string_view doesn't own its characters.
        Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view text, const Engine::GameObject*) {
            if (level == Engine::LogLevel::Error) lines.emplace_back(text);
        });
        f();
        // The temporary sink refers to the local `lines`, so it must be replaced before this
        // function returns.
        Engine::Log::SetSink(old);
        return lines;
    }
};

}  // namespace

TEST_F(CameraComponentsTest, LayerDistancesAreSharesOfTheFarPlaneAndBrokenDataFallsBackToIt) {
    CameraLayerVisibilityData data;
    // A quarter of the far plane at 200 is 50. Layer 0 is left alone and gets the full 200, so an
    // unset share counts as 1.
    data._percents[3] = 0.25f;
    std::vector<float> d = data.GetCullDistance(200);
    ASSERT_EQ(d.size(), 32u);
    EXPECT_FLOAT_EQ(d[3], 50);
    EXPECT_FLOAT_EQ(d[0], 200);
    data.Set(4, 1.7f);  // clamped
    EXPECT_FLOAT_EQ(data[4], 1);
    data.Set(5, -1);
    EXPECT_FLOAT_EQ(data[5], 0);

    // A far plane of 0 still yields 32 entries, all 0, along with a single error.
    std::vector<std::string> errors = Errors([&] { d = data.GetCullDistance(0); });
    EXPECT_EQ(d, std::vector<float>(32, 0.f));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("camera cull distance invalid value: "), std::string::npos);

    // One missing entry rejects the whole table: layer 3, set to 0.25 above, now gives 0 and not
    // 50.
    data._percents.resize(31);
    errors = Errors([&] { d = data.GetCullDistance(200); });
    EXPECT_EQ(d, std::vector<float>(32, 0.f));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("distances array is broken. Return default"), std::string::npos);
}

TEST_F(CameraComponentsTest, TheCamerasBelowFollowTheDataAndTheViewDropsWhatIsBeyondItsLayersDistance) {
    auto& rig = Engine::GameObject::Create("Rig");
    auto& controller = rig.AddComponent<CameraLayerVisibilityController>();
    auto& eye = Engine::GameObject::Create("Eye", &rig.transform());
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.farClipPlane = 100;
    auto& spare = Engine::GameObject::Create("Spare", &rig.transform());
    // This camera's object is switched off below, yet it must receive distances too, computed from
    // its own far plane.
    auto& inactive = spare.AddComponent<Engine::Camera>();
    spare.SetActive(false);
    auto data = std::make_shared<CameraLayerVisibilityData>();
    data->_useSphericalCullFrustum = true;
    controller._data = data;
    // The data was assigned after the component had been added, so switching it off and on runs
    // the enabling step again with the data in place.
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    EXPECT_FLOAT_EQ(camera.layerCullDistances[7], 100);
    EXPECT_TRUE(camera.layerCullSpherical);
    // No call on the controller and no frame follows, so the change has to travel from the shared
    // data to the cameras at once: 0.3 of 100 is 30.
    data->Set(7, 0.3f);
    EXPECT_FLOAT_EQ(camera.layerCullDistances[7], 30);
    EXPECT_FLOAT_EQ(inactive.layerCullDistances[7], 0.3f * inactive.farClipPlane);

    // A prop on layer 7 at 40 m is dropped from the view, one at 20 m is kept.
    auto prop = [](const char* name, float z) -> std::size_t {
        auto& go = Engine::GameObject::Create(name);
        go.SetLayer(7);
        go.transform().SetPosition({0, 0, z});
        auto& r = go.AddComponent<Engine::MeshRenderer>();
        r.mesh = "Assets/Models/Cars/kestrel.gltf";
        r.node = "Body";
        r.Load();
        // The view is expected to hold one item per mesh, so a prop counts as many items as its
        // node has meshes.
        return r.modelNode()->meshes.size();
    };
    // With a limit of 30 on layer 7, the prop at 20 stays and the one at 40 goes, although both
    // are well inside the far plane of 100.
    const std::size_t near = prop("Near", 20);
    prop("Far", 40);
    auto view = Engine::SceneView::Collect(400, 300);
    ASSERT_TRUE(view);
    // Without this, a model that gave no meshes would let the comparison below pass as 0 against
    // 0.
    ASSERT_GT(near, 0u);
    EXPECT_EQ(view->items.size(), near);
    // Once disabled, changes no longer reach the cameras.
    controller.SetEnabled(false);
    // A full share would give 100 if the controller were still listening.
    data->Set(7, 1);
    EXPECT_FLOAT_EQ(camera.layerCullDistances[7], 30);
}

TEST_F(CameraComponentsTest, TheFlareCheckMakesTheRootCameraKeepItsDepth) {
    auto& root = Engine::GameObject::Create("Cameras");
    root.SetTag(Kalvo::Const::Tags::CameraRoot);
    auto& camera = Engine::GameObject::Create("Main", &root.transform()).AddComponent<Engine::Camera>();
    EXPECT_FALSE(camera.depthTexture);
    // No frame runs before the check below, so the component does its work while being added. The
    // tagged root and its camera must exist by then.
    Engine::GameObject::Create("Flares").AddComponent<FlareCameraCheck>();
    EXPECT_TRUE(camera.depthTexture);
}

TEST_F(CameraComponentsTest, TheDroneOverlayBlinksSlidesAndShowsTheClock) {
    // The first two numbers are padded to two digits. The third is scaled down: 999 shows as 62
    // and 15 as 00, which fits a division by 16 with the remainder dropped.
    EXPECT_EQ(DroneViewController::TimerText(7, 5, 999),
              "<mspace=0.6em>07</mspace>:<mspace=0.6em>05</mspace>:<mspace=0.6em>62</mspace>");
    EXPECT_EQ(DroneViewController::TimerText(59, 0, 15), "<mspace=0.6em>59</mspace>:<mspace=0.6em>00</mspace>:<mspace=0.6em>00</mspace>");
    auto& overlay = Engine::GameObject::Create("Drone");
    auto& dot = Engine::GameObject::Create("Rec", &overlay.transform());
    auto& numbers = Engine::GameObject::Create("Numbers", &overlay.transform()).AddComponent<Engine::RectTransform>();
    auto& drone = overlay.AddComponent<DroneViewController>();
    drone._recDot = &dot;
    drone._exposureBarNumbers = &numbers;
    drone._numbersShift = 0.4f;
    drone._recDotBlinkSpeed = 3;
    drone._recDotActiveTime = 0.5f;
    for (int i = 0; i < 40; ++i) {
        const float t = Engine::Time::time();  // what this frame's update sees
        Frames(1);
        // Counting from time 0 at 60 frames per second, the dot shows up to t = 10/60, where
        // sin(0.5) is about 0.48, and hides from t = 11/60, where sin(0.55) is about 0.52. The 40
        // frames thus cover both states.
        const bool shown = std::abs(std::sin(t * 3)) < 0.5f;
        ASSERT_EQ(dot.activeSelf(), shown) << "at " << Engine::Time::time();
    }
    EXPECT_FLOAT_EQ(numbers.anchoredPosition.x, 40);
}
