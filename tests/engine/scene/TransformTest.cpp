/*
 * Checks how transforms combine along a hierarchy, and how tags, activity and lifetime follow it.
 * The tests share a parent that is moved, turned and scaled, with one child under it, so that a
 * world value and its local counterpart differ and a mix-up shows. Values are set on one side,
 * local or world, and read on the other. Most steps take effect at once; destruction alone needs a
 * frame to complete.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

class Transforms : public EngineTest {
protected:
    // A parent at (10,0,0), turned 90 degrees about y, scaled by 2.
    Transform& parent = [] () -> Transform& {
        Transform& t = GameObject::Create("parent").transform();
        t.SetLocalPosition({10, 0, 0});
        t.SetLocalEulerAngles({0, 90, 0});
        t.SetLocalScale({2, 2, 2});
        return t;
    }();
    Transform& child = GameObject::Create("child", &parent).transform();
};

}  // namespace

TEST_F(Transforms, WorldValuesComposeTheParentsPositionRotationAndScale) {
    child.SetLocalPosition({0, 0, 1});
    // Forward turned 90 degrees about y is +x; scaled by 2 and moved by the parent.
    EXPECT_EQ(child.position(), Vector3(12, 0, 0));
    EXPECT_EQ(child.rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(child.lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(child.forward(), Vector3(1, 0, 0));

    // World to local undoes the parent in reverse: (10,4,0) less (10,0,0) is (0,4,0), the turn
    // about y leaves that alone, and dividing by the scale 2 gives (0,2,0).
    child.SetPosition({10, 4, 0});
    EXPECT_EQ(child.localPosition(), Vector3(0, 2, 0));
    // To face the world's own way, the child has to cancel the parent's 90 degrees, hence -90
    // locally.
    child.SetRotation(Quaternion::identity());
    EXPECT_EQ(child.localRotation(), Quaternion::Euler(0, -90, 0));
    EXPECT_EQ(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), Vector3(1, 2, 3));
}

TEST_F(Transforms, EulerAnglesGoInAndComeBackInZeroTo360) {
    // Angles are wrapped on the way back: -30 reads as 330 and 370 as 10.
    child.SetLocalEulerAngles({-30, 45, 370});
    const Vector3 e = child.localEulerAngles();
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // The parent's turn of 90 about y adds to the child's 45.
    EXPECT_NEAR(child.eulerAngles().y, 135, 1e-3);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlaceOnlyWhenAsked) {
    child.SetLocalPosition({0, 0, 1});
    child.SetParent(nullptr, true);
    EXPECT_EQ(child.position(), Vector3(12, 0, 0));
    EXPECT_EQ(child.lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(child.gameObject().scene()->rootCount(), 2u);

    // With false the local values are kept instead. They are the ones the child had as a root, so
    // 12 now counts in the parent's space.
    child.SetParent(&parent, false);
    EXPECT_EQ(child.localPosition(), Vector3(12, 0, 0));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(parent.childCount(), 1u);

    // A transform may not hang below itself or its own descendant, and the refused calls leave the
    // hierarchy as it was.
    EXPECT_THROW(parent.SetParent(&child), InvalidOperationError);
    EXPECT_THROW(parent.SetParent(&parent), InvalidOperationError);
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(Transforms, TheChangedFlagIsSetByAnyMoveOfItselfOrAParent) {
    Transform& other = GameObject::Create("other").transform();
    // The flag is only ever cleared by hand here, so each step resets it before the next change.
    parent.hasChanged = child.hasChanged = other.hasChanged = false;
    parent.SetLocalScale({3, 3, 3});
    EXPECT_TRUE(parent.hasChanged);
    EXPECT_TRUE(child.hasChanged);
    EXPECT_FALSE(other.hasChanged);

    parent.hasChanged = child.hasChanged = false;
    // Changes spread down to children, never up: the parent's flag stays false.
    child.SetLocalRotation(Quaternion::Euler(10, 0, 0));
    EXPECT_TRUE(child.hasChanged);
    EXPECT_FALSE(parent.hasChanged);

    child.hasChanged = false;
    child.SetParent(&other);
    EXPECT_TRUE(child.hasChanged);
}

TEST_F(Transforms, ChildrenAreFoundByPathAndOrderedBySiblingIndex) {
    Transform& b = GameObject::Create("b", &parent).transform();
    Transform& c = GameObject::Create("c", &b).transform();
    EXPECT_EQ(parent.Find("b/c"), &c);
    EXPECT_EQ(parent.Find("b/x"), nullptr);
    EXPECT_EQ(c.root().gameObject().name(), "parent");
    EXPECT_TRUE(c.IsChildOf(parent));
    b.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &b);
    // b was created second and had index 1; moving it to the front pushes child from 0 to 1.
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    // Two children give the indexes 0 and 1, so 2 is just past the end and throws, unlike Find,
    // which returns null for an unknown path.
    EXPECT_THROW(parent.GetChild(2), ArgumentError);
}

TEST_F(Transforms, RefsAnswerDestroyedOnceTheObjectIsGone) {
    Ref<GameObject> o(child.gameObject());
    Ref<Transform> t(child);
    Destroy(parent.gameObject());
    EXPECT_TRUE(o);  // still there until the end of the frame
    EXPECT_TRUE(parent.gameObject().isDestroyPending());
    // From here on the fixture's parent and child references dangle; only the Refs may still be
    // asked.
    Frames(1);
    EXPECT_FALSE(o);
    EXPECT_FALSE(t);
    EXPECT_EQ(o.get(), nullptr);
    EXPECT_TRUE(Scenes().ActiveScene().RootObjects().empty());
}

TEST_F(Transforms, TagsLayersAndActiveInHierarchy) {
    GameObject& p = parent.gameObject();
    GameObject& c = child.gameObject();
    EXPECT_EQ(c.tag(), "Untagged");
    c.SetTag("Player");
    c.SetLayer(8);
    EXPECT_TRUE(c.CompareTag("Player"));
    EXPECT_EQ(c.layer(), 8);
    EXPECT_EQ(Scenes().FindWithTag("Player"), &c);
    p.SetActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_EQ(Scenes().FindWithTag("Player"), nullptr);
    p.SetActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
}
