/*
 * Checks lookup of components by type, and optionally by hash, beneath active objects that carry a
 * given tag. Every test starts from a scene with one tagged root, hangs panels under it, and
 * compares either the returned pointer or the exact error text. The tests separate three results:
 * a missing root is an error in any case, a missing component is an error only on request, and
 * several matches are an error that lists where they are.
 */
#include "game/flow/ObjectLocator.h"

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace Kalvo;
using Kalvo::Managers::ObjectLocator;
using Kalvo::Utils::SHash;

namespace {

struct Panel : Engine::Component {
    SHash id;
    const SHash& Hash() const { return id; }
};
struct Other : Engine::Component {};

struct ObjectLocatorTest : ::testing::Test {
    ObjectLocator locator;
    Engine::Scene* scene = nullptr;
    Engine::GameObject* ui = nullptr;

    void SetUp() override {
        scene = &Engine::Scenes().CreateScene("Menu");
        ui = &scene->CreateObject("UIRoot");
        ui->SetTag("UIRoot");
    }
    // The scenes are reached through a global, so they outlive the fixture; without clearing them
    // a tagged root of one test would still be there for the next.
    void TearDown() override { Engine::Scenes().Clear(); }

    // Without a parent the panel goes directly under the tagged root; without an id its hash keeps
    // the default value.
    Panel& AddPanel(const std::string& name, const char* id = nullptr, Engine::GameObject* parent = nullptr) {
        auto& o = Engine::GameObject::Create(name, &(parent ? parent : ui)->transform());
        auto& p = o.AddComponent<Panel>();
        if (id) p.id = SHash(id);
        return p;
    }
    template <class F>
    static std::string MessageOf(F f) {
        // A call that does not throw yields "(no error)", so the comparison with the expected
        // message fails and shows why.
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
};

}  // namespace

TEST_F(ObjectLocatorTest, NoActiveTaggedRootIsAnErrorWhateverTheCallerValidates) {
    EXPECT_EQ(MessageOf([&] { locator.Locate<Panel>("CameraRoot", false); }),
              "object locator did not found active objects with tag 'CameraRoot'");
    // An inactive root counts as no root, even though it still carries the tag.
    ui->SetActive(false);
    EXPECT_THROW(locator.LocateUI<Panel>(false), Engine::InvalidProgramError);
}

TEST_F(ObjectLocatorTest, ATaggedRootWithoutTheTypeGivesNothingOrTheNotFoundError) {
    ui->AddComponent<Other>();
    EXPECT_EQ(locator.LocateUI<Panel>(false), nullptr);
    EXPECT_EQ(MessageOf([&] { locator.LocateUI<Panel>(true); }),
              "object locator did not found objects of type 'Panel' in roots with tag 'UIRoot'");
}

TEST_F(ObjectLocatorTest, FindsTheSingleComponentAlsoInInactiveChildren) {
    auto& holder = Engine::GameObject::Create("Holder", &ui->transform());
    auto& p = AddPanel("Dialog", nullptr, &holder);
    // Only the holder is switched off here; the root above it stays active, so the search still
    // reaches the panel.
    holder.SetActive(false);
    EXPECT_EQ(locator.LocateUI<Panel>(), &p);
}

TEST_F(ObjectLocatorTest, SeveralComponentsAreAnErrorListingWhereEachIs) {
    AddPanel("A");
    AddPanel("B");
    // Each match is listed as scene, root and object, for example Menu.UIRoot.A.
    EXPECT_EQ(MessageOf([&] { locator.LocateUI<Panel>(); }),
              "object locator found multiple objects of type 'Panel' in roots with tag 'UIRoot'\nMenu.UIRoot.A\nMenu.UIRoot.B");
}

TEST_F(ObjectLocatorTest, LooksUpByHash) {
    AddPanel("A", "left");
    auto& right = AddPanel("B", "right");
    EXPECT_EQ(locator.LocateUI<Panel>(SHash("right")), &right);
    EXPECT_EQ(locator.LocateUI<Panel>(SHash("middle"), false), nullptr);
    EXPECT_EQ(MessageOf([&] { locator.LocateUI<Panel>(SHash("middle"), true); }),
              "object locator did not found objects of type 'Panel' with hash 'middle' in roots with tag 'UIRoot'");
    // An empty hash is rejected as a bad argument, not reported as a panel that was not found.
    EXPECT_THROW(locator.LocateUI<Panel>(SHash::None), Engine::ArgumentError);
    EXPECT_EQ(MessageOf([&] { locator.LocateUI<Panel>(SHash::None); }), "object locator got an empty hash");
}

TEST_F(ObjectLocatorTest, TwoComponentsWithOneHashAreAnErrorListingBoth) {
    AddPanel("A", "same");
    AddPanel("B", "other");
    AddPanel("C", "same");
    // Panel B has another hash, so the list goes from A straight to C.
    EXPECT_EQ(MessageOf([&] { locator.LocateUI<Panel>(SHash("same")); }),
              "object locator found multiple objects of type 'Panel' with hash 'same' in roots with tag 'UIRoot'\n"
              "Menu.UIRoot.A\nMenu.UIRoot.C");
}

TEST_F(ObjectLocatorTest, CollectsFromEveryTaggedRootInOrder) {
    // This root has another name and another scene, so only the tag can match it. Its panel sits
    // on the root itself, which the search must include.
    auto& second = Engine::Scenes().CreateScene("Other").CreateObject("UIRoot2");
    second.SetTag("UIRoot");
    auto& a = AddPanel("A");
    auto& b = second.AddComponent<Panel>();
    EXPECT_EQ(locator.FindMatchingComponentsInObjectsWithTag<Panel>("UIRoot"), (std::vector<Panel*>{&a, &b}));
}
