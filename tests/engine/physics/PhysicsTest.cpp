/*
 * Checks ray casts against colliders placed through the scene, with the Bullet back end behind the
 * Physics interface. Each test creates objects, casts straight down through the Down helper and
 * compares the hit with a height worked out by hand. Objects are moved, turned or disabled between
 * casts with no explicit update call, so a query has to pick up such changes by itself.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

class PhysicsTest : public EngineTesting::EngineTest {
protected:
    // Reports through `hit` whether anything was struck, if the caller passes a pointer. After a
    // miss the returned hit holds no result, so tests look at the flag first.
    static RaycastHit Down(Vector3 from, int mask = Physics::AllLayers, bool* hit = nullptr) {
        RaycastHit h;
        const bool did = Physics::Raycast(from, Vector3::down(), h, Physics::MaxRayDistance, mask);
        if (hit) *hit = did;
        return h;
    }
    // Puts the object on the Ground layer, so that a mask can tell it from objects left on
    // Default.
    static GameObject& Ground(const char* name) {
        GameObject& g = GameObject::Create(name);
        g.SetLayer(Layers::Ground);
        return g;
    }
};

}  // namespace

TEST_F(PhysicsTest, TheBulletBackEndIsInstalledByThePlatformLibrary) {
    ASSERT_TRUE(Physics::Backend());
    EXPECT_EQ(Physics::Backend()->name(), "bullet");
    EXPECT_EQ(Layers::NameToLayer("Ground"), Layers::Ground);
    // A mask has one bit for each layer number. Default is layer 0, hence the 1.
    EXPECT_EQ(Layers::GetMask({"Ground", "Default"}), (1 << Layers::Ground) | 1);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
}

TEST_F(PhysicsTest, RaysHitBoxesAtTheirPoseAndFollowThemWhenTheyMove) {
    GameObject& box = Ground("Box");
    auto& c = box.AddComponent<BoxCollider>();
    c.size = {2, 1, 2};
    c.center = {0, 0.5f, 0};  // the top face at y = 1 above the object
    box.transform().SetPosition({5, 2, 0});
    bool hit = false;
    // The box reaches 1 above its object, which stands at y = 2, so its top is at 3. A ray from y
    // = 10 travels 7 to reach it.
    RaycastHit h = Down({5.5f, 10, 0.5f}, Physics::AllLayers, &hit);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(h.point.y, 3, 1e-4f);
    EXPECT_NEAR(h.distance, 7, 1e-4f);
    EXPECT_NEAR(h.normal.y, 1, 1e-4f);
    EXPECT_EQ(h.collider, &c);
    // The box spans x from 4 to 6, so a ray at x = 8 passes it.
    Down({8, 10, 0}, Physics::AllLayers, &hit);
    EXPECT_FALSE(hit);
    // Moved, turned and scaled: the collision world follows the scene.
    box.transform().SetPosition({8, 0, 0});
    // Scaling by 3 also stretches the centre offset: the top moves from 1 to 3, with the object
    // now at y = 0.
    box.transform().SetLocalScale({1, 3, 1});
    h = Down({8, 10, 0}, Physics::AllLayers, &hit);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(h.point.y, 3, 1e-4f);
    box.transform().SetEulerAngles({0, 0, 90});  // on its side: x now spans 3 units down to -1.5
    h = Down({8, 10, 0}, Physics::AllLayers, &hit);
    ASSERT_TRUE(hit);
    // The turn stands the box's own x axis upright. That side is 2 wide around the origin, so the
    // top lies at y = 1.
    EXPECT_NEAR(h.point.y, 1, 1e-4f);
}

TEST_F(PhysicsTest, OnlyCollidersOfTheMaskedLayersCountAndDisabledOnesNotAtAll) {
    GameObject& roof = GameObject::Create("Roof");  // Default layer, above the ground
    roof.AddComponent<BoxCollider>().size = {10, 0.2f, 10};
    roof.transform().SetPosition({0, 5, 0});
    GameObject& ground = Ground("Plane");
    ground.AddComponent<PlaneCollider>();
    bool hit = false;
    // The roof is 0.2 thick around y = 5, which puts its upper face at 5.1.
    EXPECT_NEAR(Down({1, 20, 1}, Physics::AllLayers, &hit).point.y, 5.1f, 1e-4f);
    // The mask leaves the roof out, so the ray goes through it to the plane.
    EXPECT_NEAR(Down({1, 20, 1}, Layers::GetMask({"Ground"}), &hit).point.y, 0, 1e-4f);
    ground.SetActive(false);
    Down({1, 20, 1}, Layers::GetMask({"Ground"}), &hit);
    EXPECT_FALSE(hit);
    ground.SetActive(true);
    // Tests two things at once: the plane is back after being switched on again, and it reaches
    // far from its origin.
    EXPECT_NEAR(Down({300, 20, -400}, Layers::GetMask({"Ground"}), &hit).point.y, 0, 1e-3f);
    EXPECT_TRUE(hit);
}

TEST_F(PhysicsTest, APlaneTiltedWithItsObjectGivesTheSlopesHeightAndNormal) {
    GameObject& slope = Ground("Slope");
    slope.AddComponent<PlaneCollider>();
    slope.transform().SetEulerAngles({-30, 0, 0});  // rises towards +z
    bool hit = false;
    const RaycastHit h = Down({0, 50, 10}, Physics::AllLayers, &hit);
    ASSERT_TRUE(hit);
    // At z = 10 the slope has risen by 10 x tan 30, about 5.77. Its normal leans back by sin 30,
    // hence -0.5 along z.
    EXPECT_NEAR(h.point.y, 10 * std::tan(30 * 3.14159265f / 180), 1e-3f);
    EXPECT_NEAR(h.normal.z, -0.5f, 1e-3f);
}

TEST_F(PhysicsTest, AMeshColliderUsesTheTrianglesOfItsModelNode) {
    // The generated cars' wheel model: a cylinder of radius 0.31 along x, centred at its origin.
    GameObject& wheel = Ground("Wheel");
    auto& c = wheel.AddComponent<MeshCollider>();
    c.mesh = "Assets/Models/Wheels/wheels_stock.gltf";
    c.node = "wheels_stock";
    wheel.transform().SetPosition({0, 1, 0});
    bool hit = false;
    const RaycastHit h = Down({0.05f, 5, 0}, Physics::AllLayers, &hit);
    ASSERT_TRUE(hit);
    // The centre at y = 1 plus the radius gives 1.31. The tolerance is wider here because flat
    // triangles only approximate the curve.
    EXPECT_NEAR(h.point.y, 1.31f, 0.01f);
    c.mesh = "Assets/Models/Wheels/no_such_wheel.gltf";
    // Changing the fields needs this call before the next query. The load error then comes out of
    // the ray cast and not out of this line.
    c.ShapeChanged();
    EXPECT_ANY_THROW(Down({0.05f, 5, 0}));
}
