/*
 * Loads scenes from JSON, mostly through files written to a test directory, and checks the
 * objects, fields, references and errors that result. Wired and Marker are registered so that
 * scene text can name them as component types; Wired also records in Awake what was already in
 * place at that moment. The shared kScene text feeds the tests of loading, searching and
 * unloading, while the error test writes its own broken texts. Unloading needs a frame to finish,
 * whereas a failed load must have cleaned up by the time it throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;
using EngineTesting::EngineTest;

namespace {

// Reads a number and two references; remembers what it saw in Awake.
struct Wired : Component {
    int speed = 0;
    std::string label;
    Ref<GameObject> target;
    Ref<Wired> peer;
    // Set only in Awake, so it also stays false for a component that has not been awoken.
    bool awakeSawTarget = false;
    bool awakeSawTreeActive = false;
    // The names passed here are the keys looked up under "fields" in the scene text, so renaming
    // one breaks the scenes that use it.
    void Fields(Visitor& v) override { v("speed", speed)("label", label)("target", target)("peer", peer); }
    void Awake() override {
        // Stores the answer at this moment; looking at target after the load could not show
        // whether it was bound before the hook or after.
        awakeSawTarget = static_cast<bool>(target);
        awakeSawTreeActive = gameObject().activeInHierarchy();
    }
};
// Makes the type available to the loader under the name used in "type"; an unregistered name makes
// the load throw.
KALVO_REGISTER_COMPONENT(Wired);

struct Marker : Component {};
KALVO_REGISTER_COMPONENT(Marker);

// Two roots: "Root" (tag UIRoot) with an active and an inactive child, and "Other".
constexpr const char* kScene = R"({ "objects": [
  { "id": 0, "name": "Root", "tag": "UIRoot", "layer": 5, "children": [2, 3],
    "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
    "components": [ { "type": "Wired", "fields": { "speed": 7, "label": "root",
                      "target": { "ref": 3 }, "peer": { "ref": 2, "component": "Wired" } } } ] },
  { "id": 2, "name": "Panel", "tag": "Panel",
    "components": [ { "type": "Wired", "fields": { "speed": 1, "unknown": true } }, { "type": "Marker" } ] },
  { "id": 3, "name": "Hidden", "tag": "Panel", "active": false,
    "components": [ { "type": "Marker" }, { "type": "Wired", "enabled": false } ] },
  { "id": 4, "name": "Other" }
] })";

class SceneFiles : public EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const auto file = dir() / name;
        // The temporary stream is closed at the end of this statement, so the text is fully on
        // disk before the path is handed out. Writing the same name again replaces the old
        // content.
        std::ofstream(file) << text;
        return file.string();
    }
};

}  // namespace

TEST_F(SceneFiles, LoadsObjectsFieldsHierarchyAndReferencesFromAFile) {
    // The scene takes its name from the file name without the extension. The stray "unknown" key
    // in Panel's fields does not stop the load.
    Scene& scene = Scenes().LoadAdditive(Write("Menu.scene", kScene));
    EXPECT_EQ(scene.name(), "Menu");
    // Four objects are listed, but ids 2 and 3 are children of 0, which leaves 0 and 4 as roots.
    ASSERT_EQ(scene.rootCount(), 2u);
    GameObject& root = *scene.RootObjects()[0];
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.layer(), 5);
    EXPECT_EQ(root.transform().childCount(), 2u);
    EXPECT_EQ(root.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root.transform().localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(root.transform().lossyScale(), Vector3(2, 2, 2));

    auto* w = root.GetComponent<Wired>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->speed, 7);
    EXPECT_EQ(w->label, "root");
    // Ids are labels, not positions: "ref" 3 is Hidden, the second entry of "children": [2, 3] and
    // so child index 1. The reference points forward in the text, so it can be resolved only once
    // the later objects are known.
    EXPECT_EQ(w->target.get(), &root.transform().GetChild(1)->gameObject());
    // A reference to a component names both the object's id and the component type, here the Wired
    // on object 2.
    EXPECT_EQ(w->peer.get(), root.transform().GetChild(0)->gameObject().GetComponent<Wired>());
    EXPECT_TRUE(w->awakeSawTarget);  // references are bound before any hook runs

    GameObject& hidden = *w->target;
    EXPECT_FALSE(hidden.activeInHierarchy());
    EXPECT_FALSE(hidden.GetComponent<Wired>()->enabled());
    EXPECT_FALSE(hidden.GetComponent<Wired>()->awakeSawTarget);  // inactive: not awoken yet
    EXPECT_TRUE(root.GetComponent<Wired>()->isActiveAndEnabled());
}

TEST_F(SceneFiles, LoadsAdditivelyAndFindsRootsTagsAndComponentsInChildren) {
    Scenes().LoadAdditive(Write("A.scene", kScene));
    Scene& b = Scenes().LoadAdditive(Write("B.scene", R"({"objects": [{"id": 1, "name": "B", "tag": "Panel"}]})"));
    EXPECT_EQ(Scenes().Loaded().size(), 2u);
    EXPECT_EQ(Scenes().FindScene("B"), &b);

    GameObject* ui = Scenes().FindWithTag("UIRoot");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->name(), "Root");
    // Inactive objects are never found by tag.
    std::vector<std::string> panels;
    // Three objects carry this tag across both scenes; Hidden drops out, and the others come in
    // the order their scenes were loaded.
    for (GameObject* o : Scenes().FindGameObjectsWithTag("Panel")) panels.push_back(o->name());
    EXPECT_EQ(panels, (std::vector<std::string>{"Panel", "B"}));

    EXPECT_EQ(ui->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(ui->GetComponentsInChildren<Marker>(true).size(), 2u);
    // Root itself counts, as do Panel and Hidden, making three. Hidden's Wired is disabled as
    // well, and asking for inactive ones includes it.
    EXPECT_EQ(ui->GetComponentsInChildren<Wired>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("Root/Panel"), &ui->transform().GetChild(0)->gameObject());
    EXPECT_EQ(GameObject::Find("Root/Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("/B"), b.RootObjects()[0]);
    EXPECT_EQ(GameObject::Find(""), nullptr);
}

TEST_F(SceneFiles, UnloadIsDeferredToTheEndOfTheFrame) {
    Scene& scene = Scenes().LoadAdditive(Write("A.scene", kScene));
    Ref<Wired> w(Scenes().FindWithTag("UIRoot")->GetComponent<Wired>());
    Scenes().Unload(scene);
    // The scene leaves the list of loaded ones at once, while its objects live on until the frame
    // ends. Code still holding a Ref can use it until then.
    EXPECT_TRUE(Scenes().Loaded().empty());
    EXPECT_TRUE(w);
    Frames(1);
    EXPECT_FALSE(w);
}

TEST_F(SceneFiles, BadFilesFailWithAClearErrorAndLeaveNoSceneBehind) {
    struct Case {
        const char* text;
        // A fragment expected somewhere in the error's message, so the rest of the wording may
        // change freely.
        const char* says;
    };
    // Each text breaks one rule, from the syntax through ids and the hierarchy to references. In
    // the ancestor case objects 1 and 2 list each other as children, so neither could be a root;
    // in the "child of both" case object 3 is claimed by 1 and 2.
    const Case cases[] = {
        {"{ not json", "malformed JSON"},
        {R"({"things": []})", "\"objects\" array"},
        {R"({"objects": [{"name": "x"}]})", "no integer \"id\""},
        {R"({"objects": [{"id": 1}, {"id": 1}]})", "used twice"},
        {R"({"objects": [{"id": 1, "children": [9]}]})", "unknown child 9"},
        {R"({"objects": [{"id": 1, "children": [2]}, {"id": 2, "children": [1]}]})", "its own ancestor"},
        {R"({"objects": [{"id": 1, "children": [3]}, {"id": 2, "children": [3]}, {"id": 3}]})", "child of both"},
        {R"({"objects": [{"id": 1, "components": [{"type": "Wired", "fields": {"target": {"ref": 8}}}]}]})",
         "refers to unknown object 8"},
    };
    for (const Case& c : cases) {
        const std::string file = Write("Bad.scene", c.text);
        try {
            Scenes().LoadAdditive(file);
            // Reached only when the load did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Bad.scene"), std::string::npos) << e.what();
        }
        // Checked after each case, so that a half-built scene is blamed on the text that left it.
        EXPECT_TRUE(Scenes().Loaded().empty()) << c.text;
    }
    // An unknown component type is reported as a different error from bad scene data, and an
    // absent file as a third kind, so callers can tell them apart.
    EXPECT_THROW(Scenes().LoadAdditive(Write("Odd.scene", R"({"objects": [{"id": 1, "components": [{"type": "Nope"}]}]})")),
                 InvalidProgramError);
    EXPECT_THROW(Scenes().LoadAdditive((dir() / "missing.scene").string()), IOError);
    EXPECT_TRUE(Scenes().Loaded().empty());
}

TEST_F(SceneFiles, AnAwakeThatDestroysAnotherRootIsSafe) {
    struct Killer : Component {
        void Awake() override {
            for (GameObject* r : gameObject().scene()->RootObjects())
                if (r != &gameObject()) DestroyImmediate(*r);
        }
    };
    // A static initializer runs once per process, so repeating the test does not register the name
    // twice; the check below also accepts a name that is already there.
    static bool registered = ComponentRegistry::Register<Killer>("SceneLoaderTestKiller");
    ASSERT_TRUE(registered || ComponentRegistry::Contains("SceneLoaderTestKiller"));
    // Object 1 destroys object 2 from its Awake while the load is still under way. The loader must
    // not touch the dead root afterwards, and one root remains.
    Scene& s = Scenes().LoadFromJson(
        "K", R"({"objects": [{"id": 1, "components": [{"type": "SceneLoaderTestKiller"}]}, {"id": 2, "components": [{"type": "Wired"}]}]})");
    EXPECT_EQ(s.rootCount(), 1u);
}
