/*
 * Checks the camera's geometry and how the main camera is chosen. The fixture's one untagged
 * camera is moved through its object's transform, and the results are compared with values worked
 * out by hand. Screen points count x from the left and y from the top, with z the distance ahead,
 * negative behind the camera.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/support/ExpectNear.h"

using namespace Engine;

using KalvoTest::ExpectNear;

namespace {

class CameraTest : public EngineTesting::EngineTest {
protected:
    GameObject& eye = GameObject::Create("Eye");
    Camera& camera = eye.AddComponent<Camera>();
};

}  // namespace

TEST_F(CameraTest, ProjectsWorldPointsToScreenPixelsThroughItsTransform) {
    camera.fieldOfView = 90;
    eye.transform().SetPosition({0, 0, -10});
    // Straight ahead is the centre; at distance 10 a 90-degree view reaches y = +-10 at the edges.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}, 800, 400), {400, 200, 10});
    // Half the view's height at distance 10 is 10 * tan(45°) = 10, so y = 10 lands on the top row,
    // 0.
    ExpectNear(camera.WorldToScreenPoint({0, 10, 0}, 800, 400), {400, 0, 10});
    ExpectNear(camera.WorldToScreenPoint({20, -10, 0}, 800, 400), {800, 400, 10});  // aspect 2 widens x
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}, 800, 400).z, 0);               // behind the camera

    // Turned to look down +x from the origin, a point on +x is ahead, one on +z is to its left.
    eye.transform().SetPosition({0, 0, 0});
    eye.transform().LookAt({5, 0, 0});
    ExpectNear(camera.WorldToScreenPoint({5, 0, 0}, 400, 400), {200, 200, 5});
    // At distance 5 the half-width is also 5, so 2 to the left gives 200 - 200 * 2 / 5 = 120.
    EXPECT_LT(camera.WorldToScreenPoint({5, 0, 2}, 400, 400).x, 200);
}

TEST_F(CameraTest, MapsTheNearAndFarPlanesToTheEdgesOfClipDepth) {
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 50;
    const Matrix4x4 p = camera.projectionMatrix(1.5f);
    // MultiplyPoint includes the perspective divide, so the near plane comes out at -1 and the far
    // plane at 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 50}).z, 1, 1e-4f);
    // The x scale is the y scale divided by the aspect, 1.5, which keeps shapes undistorted.
    EXPECT_NEAR(p(0, 0) * 1.5f, p(1, 1), 1e-5f);
}

TEST_F(CameraTest, ItsViewMatrixUndoesItsTransform) {
    eye.transform().SetPosition({3, -2, 7});
    eye.transform().SetRotation(Quaternion::Euler(20, 130, -15));
    // Unit scale leaves only rotation and translation to undo. Three different angles make a wrong
    // rotation order show up.
    const Matrix4x4 both = camera.worldToCameraMatrix() *
                           Matrix4x4::TRS(eye.transform().position(), eye.transform().rotation(), Vector3::one());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(both(r, c), r == c ? 1.f : 0.f, 1e-5f) << r << "," << c;
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneAndADisabledCameraIsNone) {
    // With no tagged camera in the scene, the untagged one serves.
    EXPECT_EQ(Camera::main(), &camera);
    GameObject& other = GameObject::Create("Main");
    other.SetTag("MainCamera");
    Camera& tagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &tagged);
    // Both are disabled, as either one left enabled could still be chosen.
    tagged.SetEnabled(false);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
