/*
 * Checks that anchors given in a road's own space yield world points: halfway along a 10 long path
 * is local z 5, turned to x 5 and moved by 3, hence 8.
 */
#include "engine/scene/PathCreator.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

class PathCreatorTest : public EngineTesting::EngineTest {};

}  // namespace

TEST_F(PathCreatorTest, APathCreatorLaysItsPathInWorldSpace) {
    GameObject& road = GameObject::Create("Road");
    auto& p = road.AddComponent<PathCreator>();
    p.anchors = {{0, 0, 0}, {0, 0, 10}};
    road.transform().SetPosition({3, 0, 0});
    road.transform().SetEulerAngles({0, 90, 0});  // +z of the road is +x of the world
    const Vector3 mid = p.path().PointAtTime(0.5f);
    EXPECT_NEAR(mid.x, 8, 1e-3f);
    EXPECT_NEAR(mid.z, 0, 1e-3f);
}
