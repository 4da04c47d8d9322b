/*
 * Checks that a group picks a level of detail from the camera's distance and switches the objects
 * of the levels on and off to match. The fixture sets up the car, its two levels and a camera;
 * moving the camera and running a frame makes the group choose again, unless a level is forced.
 */
#include "engine/fx/LODGroup.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

// A car with a detailed body up to 10 m, a plain one up to 40 m, nothing further out.
class LODGroupTest : public EngineTesting::EngineTest {
protected:
    GameObject& car = GameObject::Create("Car");
    GameObject& detailed = GameObject::Create("Detailed", &car.transform());
    GameObject& plain = GameObject::Create("Plain", &car.transform());
    GameObject& eye = GameObject::Create("Eye");
    LODGroup& group = car.AddComponent<LODGroup>();

    LODGroupTest() {
        eye.AddComponent<Camera>();
        group.lods.resize(2);
        group.lods[0].distance = 10;
        group.lods[0].objects.emplace_back(&detailed);
        group.lods[1].distance = 40;
        group.lods[1].objects.emplace_back(&plain);
    }
    // The car stays at the origin, so the camera's offset along z is the distance itself. The
    // frame lets the group react to the move.
    void At(float distance) {
        eye.transform().SetPosition({0, 0, -distance});
        Frames(1);
    }
};

}  // namespace

TEST_F(LODGroupTest, SelectsTheFirstLevelThatReachesTheDistance) {
    struct Case {
        float distance, bias;
        int level;
    };
    // A limit is inclusive and stretches with the bias: 15 m at bias 2 is within 10 * 2 = 20, so
    // level 0, while at bias 0.5 the limits are 5 and 20, so level 1. Past the last limit the
    // level equals the number of levels, here 2.
    for (const Case& c : {Case{0, 1, 0}, Case{10, 1, 0}, Case{10.01f, 1, 1}, Case{40, 1, 1}, Case{41, 1, 2},
                          Case{15, 2, 0}, Case{15, 0.5f, 1}}) {
        group.bias = c.bias;
        EXPECT_EQ(group.SelectLevel(c.distance), c.level) << c.distance << " m, bias " << c.bias;
    }
}

TEST_F(LODGroupTest, ShowsOnlyTheChosenLevelAsTheCameraMoves) {
    At(5);
    EXPECT_EQ(group.currentLevel(), 0);
    EXPECT_TRUE(detailed.activeSelf());
    EXPECT_FALSE(plain.activeSelf());
    At(25);
    EXPECT_EQ(group.currentLevel(), 1);
    EXPECT_FALSE(detailed.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
    At(100);
    EXPECT_EQ(group.currentLevel(), 2);
    EXPECT_FALSE(detailed.activeSelf());
    EXPECT_FALSE(plain.activeSelf());
}

TEST_F(LODGroupTest, AForcedLevelHoldsWhateverTheDistanceUntilReleased) {
    At(100);
    group.ForceLOD(0);
    EXPECT_TRUE(detailed.activeSelf());
    At(100);
    EXPECT_EQ(group.currentLevel(), 0);
    EXPECT_TRUE(detailed.activeSelf());
    // A negative level releases the hold. No frame runs before the checks, so the choice for 100 m
    // must be made again at once.
    group.ForceLOD(-1);
    EXPECT_EQ(group.currentLevel(), 2);
    EXPECT_FALSE(detailed.activeSelf());
}
