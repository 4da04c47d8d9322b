/*
 * Transform helpers are checked on small hierarchies: resetting and copying local values, child
 * search, child destruction, object paths and component lookup. SetUp runs the engine fixture's
 * own SetUp before it creates the scene. Make parents an object without keeping its world place,
 * so a new child sits at its parent's origin.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/TransformExtenssions.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Kalvo;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// An empty component, just something for the lookup to find or miss.
struct Marker : Engine::Component {};

class TransformExtenssions : public EngineTesting::EngineTest {
protected:
    Engine::Scene* scene = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        scene = &Engine::Scenes().CreateScene("Street");
    }
    Engine::GameObject& Make(const char* name, Engine::GameObject* parent = nullptr) {
        auto& go = scene->CreateObject(name);
        if (parent) go.transform().SetParent(&parent->transform(), false);
        return go;
    }
};

TEST_F(TransformExtenssions, ResetClearsLocalsAndCanReparentWithoutKeepingTheWorldPlace) {
    auto& parent = Make("Parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = Make("Child");
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalEulerAngles({0, 90, 0});
    child.transform().SetLocalScale({2, 2, 2});

    // The parent stands at x = 10 and the child must end with zero locals, so its world position
    // becomes (10, 0, 0). Keeping the world place while reparenting would leave a nonzero local
    // position instead.
    Extenssions::Reset(&child.transform(), &parent.transform());
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(child.transform().localPosition(), Vector3::zero());
    EXPECT_EQ(child.transform().localScale(), Vector3::one());
    EXPECT_EQ(child.transform().position(), Vector3(10, 0, 0));
    EXPECT_TRUE(Quaternion::Angle(child.transform().localRotation(), Quaternion::identity()) < 1e-3f);
    Extenssions::Reset(nullptr);  // nothing happens
}

TEST_F(TransformExtenssions, CopyLocalsTakesPositionAndRotationButNotScale) {
    auto& a = Make("A");
    auto& b = Make("B");
    b.transform().SetLocalPosition({4, 5, 6});
    b.transform().SetLocalEulerAngles({0, 45, 0});
    b.transform().SetLocalScale({3, 3, 3});
    Extenssions::CopyLocals(a.transform(), b.transform());
    EXPECT_EQ(a.transform().localPosition(), Vector3(4, 5, 6));
    EXPECT_TRUE(Quaternion::Angle(a.transform().localRotation(), b.transform().localRotation()) < 1e-3f);
    // a keeps the unit scale it was created with, although b is scaled by 3.
    EXPECT_EQ(a.transform().localScale(), Vector3::one());
}

TEST_F(TransformExtenssions, FindChildByNameLooksAtDirectChildrenOnly) {
    auto& root = Make("Root");
    auto& panel = Make("Panel", &root);
    Make("Button", &panel);
    EXPECT_EQ(Extenssions::FindChildByName(&root.transform(), "Panel"), &panel.transform());
    EXPECT_EQ(Extenssions::FindChildByName(&root.transform(), "panel"), nullptr);
    // Passing false relaxes the letter case only, not the depth: Button sits below Panel and stays
    // unfound from Root on the next line.
    EXPECT_EQ(Extenssions::FindChildByName(&root.transform(), "pANEL", false), &panel.transform());
    EXPECT_EQ(Extenssions::FindChildByName(&root.transform(), "Button", false), nullptr);
    EXPECT_EQ(Extenssions::FindChildByName(nullptr, "Panel"), nullptr);
    // An empty name is the caller's error and throws, while a null parent simply finds nothing.
    EXPECT_THROW(Extenssions::FindChildByName(&root.transform(), ""), Engine::ArgumentError);
}

TEST_F(TransformExtenssions, DestroyAllChildrenDefersWhilePlayingAndIsImmediateOtherwise) {
    auto& root = Make("Root");
    Make("A", &root);
    Make("B", &root);
    // Outside play mode the children are gone on return, so the count is read without running a
    // frame.
    Extenssions::DestroyAllChildren(root.transform());
    EXPECT_EQ(root.transform().childCount(), 0u);

    Make("C", &root);
    Make("D", &root);
    Engine::App::SetPlaying(true);
    // Code that reads the children right after this call still sees both, so refilling the parent
    // in the same frame would mix old and new ones.
    Extenssions::DestroyAllChildren(root.transform());
    EXPECT_EQ(root.transform().childCount(), 2u);  // gone at the end of the frame
    Frames(1);
    EXPECT_EQ(root.transform().childCount(), 0u);
    Engine::App::SetPlaying(false);
}

TEST_F(TransformExtenssions, HierarchyPathAndAssertedComponentsNameTheObject) {
    auto& root = Make("Root");
    auto& leaf = Make("Leaf", &Make("Mid", &root));
    // The path starts with the scene's name and goes down from the topmost object, joined by dots.
    EXPECT_EQ(Extenssions::ObjectHierarchyPath(leaf), "Street.Root.Mid.Leaf");
    auto& marker = leaf.AddComponent<Marker>();
    EXPECT_EQ(&Extenssions::GetComponentAsserted<Marker>(leaf), &marker);
    // The Marker on a descendant does not count: the component has to be on the object itself.
    EXPECT_THROW(Extenssions::GetComponentAsserted<Marker>(root), Engine::InvalidProgramError);
}

}  // namespace
