/*
 * Checks that a pool hands out instances as active children of its own object, takes them back
 * inactive and reuses them before making more. Instances are kept per prefab path, or in one
 * unnamed set built by a factory.
 */
#include "engine/fx/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

constexpr const char* kFlame = "Assets/Prefabs/Effects/exhaust_flame.prefab";

class ObjectPoolTest : public EngineTesting::EngineTest {
protected:
    ObjectPool& pool = GameObject::Create("AutoTraffic").AddComponent<ObjectPool>();
    ObjectPoolTest() { RegisterEngineComponents(); }
};

}  // namespace

TEST_F(ObjectPoolTest, PushedInstancesWaitInactiveAndComeBackActiveBeforeNewOnesAreMade) {
    GameObject& a = pool.Pop(kFlame);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.transform().parent(), &pool.transform());
    GameObject& b = pool.Pop(kFlame);
    EXPECT_NE(&a, &b);
    pool.Push(a, kFlame);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(pool.Available(kFlame), 1u);
    EXPECT_EQ(pool.Available("Assets/Prefabs/Exhausts/exhaust_stock.prefab"), 0u);
    GameObject& again = pool.Pop(kFlame);
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(pool.Available(kFlame), 0u);
    // Three pops have made two objects, since the third returned the first one again.
    EXPECT_EQ(pool.transform().childCount(), 2u);
}

TEST_F(ObjectPoolTest, APooledInstanceDestroyedMeanwhileIsSkipped) {
    GameObject& a = pool.Pop(kFlame);
    pool.Push(a, kFlame);
    Destroy(a);
    Frames(1);
    EXPECT_EQ(pool.Available(kFlame), 0u);
    // The reference a is dead by now. Comparing addresses would prove nothing, as the new object
    // may reuse the old memory, so only its state is checked.
    GameObject& fresh = pool.Pop(kFlame);
    EXPECT_TRUE(fresh.activeSelf());
}

TEST_F(ObjectPoolTest, TheSingleTemplateModeUsesItsFactory) {
    // With neither a path nor a factory there is nothing to build from, so Pop throws.
    EXPECT_THROW(pool.Pop(), InvalidOperationError);
    int made = 0;
    pool.SetFactory([&](Transform& parent) -> GameObject& {
        ++made;
        return GameObject::Create("Cone", &parent);
    });
    GameObject& cone = pool.Pop();
    pool.Push(cone);
    EXPECT_EQ(pool.Available(), 1u);
    // The pushed cone comes back without a call to the factory, so the count stays at 1.
    EXPECT_EQ(&pool.Pop(), &cone);
    EXPECT_EQ(made, 1);
}
