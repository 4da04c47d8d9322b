/*
 * Builds small object trees, runs them through frames and compares the hooks they receive with the
 * exact sequence expected. A test makes objects with Make, attaches Recorders, which append a line
 * per hook to the shared Journal(), advances time with Frames(n), and reads the journal whole or
 * through Only. Because that journal is one static list, set-up order matters: several tests clear
 * it again once their objects exist, so that only the hooks under test remain. Callbacks placed on
 * a Recorder create, destroy or throw in the middle of a frame, which is how the timing rules are
 * probed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/engine/scene/Recorder.h"

using namespace Engine;
using namespace EngineTesting;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        // The journal outlives a single test, so without the clear that follows, lines left by an
        // earlier test would lead this one's expectations.
        EngineTest::SetUp();
        Journal().clear();
    }
    static GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }
};

// Hooks that only the named hooks pass, to keep expectations short.
Lines Only(std::initializer_list<const char*> hooks) {
    Lines out;
    // The dot makes the match cover the whole hook name: "Update" accepts "a.Update" but not
    // "a.LateUpdate", which also ends in those letters. Journal order is kept, whatever the order
    // of the names passed.
    for (const auto& l : Journal())
        for (const char* h : hooks)
            if (l.ends_with(std::string(".") + h)) out.push_back(l);
    return out;
}

}  // namespace

TEST_F(Lifecycle, RunsTheHooksInTheirFixedOrderAcrossFrames) {
    GameObject& o = Make("a");
    o.AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
    // Start comes once, in the first frame and ahead of Update, so two frames give one Start and
    // two Update/LateUpdate pairs.
    Frames(2);
    o.SetActive(false);
    // The object is already inactive here, so its destruction adds OnDestroy but no second
    // OnDisable.
    Destroy(o);
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, AnInactiveObjectAwakesWhenFirstActivated) {
    GameObject& o = Make("a");
    // This must come before AddComponent: on an active object Awake and OnEnable run inside that
    // call.
    o.SetActive(false);
    o.AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(Journal().empty());
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ADisabledComponentAwakesButIsNotEnabledOrStarted) {
    GameObject& o = Make("a");
    // Built and disabled before it is attached, because a Recorder added enabled to an active
    // object would get OnEnable immediately.
    auto owned = std::make_unique<Recorder>();
    owned->SetEnabled(false);
    Recorder& r = static_cast<Recorder&>(o.AddComponent(std::move(owned)));
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"a.Awake"}));
    r.SetEnabled(true);
    Frames(1);
    // Switching off and on again repeats OnEnable but not Start, which a component receives once
    // in its life.
    r.SetEnabled(false);
    r.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only({"Start"}), (Lines{"a.Start"}));
    EXPECT_EQ(Only({"OnEnable", "OnDisable"}), (Lines{"a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, ActivationGoesParentFirstAndDeactivationChildrenFirst) {
    GameObject& root = Make("root");
    GameObject& child = Make("child", &root.transform());
    GameObject& grandchild = Make("grandchild", &child.transform());
    // With the root off, the three Recorders attach silently, so every Awake below stems from the
    // single SetActive(true).
    root.SetActive(false);
    root.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    grandchild.AddComponent<Recorder>();
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeSelf());

    root.SetActive(true);
    EXPECT_EQ(Only({"Awake"}), (Lines{"root.Awake", "child.Awake", "grandchild.Awake"}));
    Journal().clear();
    root.SetActive(false);
    EXPECT_EQ(Journal(), (Lines{"grandchild.OnDisable", "child.OnDisable", "root.OnDisable"}));
}

TEST_F(Lifecycle, EveryAwakeOfAnActivatedTreeSeesTheWholeTreeActive) {
    GameObject& root = Make("root");
    root.SetActive(false);
    GameObject& child = Make("child", &root.transform());
    bool childActiveDuringRootAwake = false;
    // Reads the child's state from inside the root's Awake. The active state of the whole tree
    // must therefore be updated before the first hook runs; switching and waking object by object
    // would leave this false.
    root.AddComponent<Recorder>().onAwake = [&](Recorder&) { childActiveDuringRootAwake = child.activeInHierarchy(); };
    root.SetActive(true);
    EXPECT_TRUE(childActiveDuringRootAwake);
}

TEST_F(Lifecycle, DestroyingAnObjectDuringItsOwnUpdateWaitsForTheEndOfTheFrame) {
    GameObject& o = Make("a");
    Ref<GameObject> ref(o);
    Recorder& r = o.AddComponent<Recorder>();
    r.onUpdate = [](Recorder& self) {
        Destroy(self.gameObject());
        EXPECT_TRUE(self.gameObject().isDestroyPending());
    };
    // Destroy only marks the object, so LateUpdate still appears between the Update that asked for
    // it and OnDisable.
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lifecycle, DestroyingAnotherObjectDuringUpdateStillLetsItFinishTheFrame) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    Ref<GameObject> refB(b);
    a.AddComponent<Recorder>().onUpdate = [&](Recorder&) {
        // The callback runs again in the second frame, when b is gone and the Ref tests false;
        // without the check it would dereference a dead object.
        if (refB) Destroy(*refB);
    };
    b.AddComponent<Recorder>();
    Frames(2);
    EXPECT_EQ(Only({"Update", "LateUpdate", "OnDestroy"}),
              (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDestroy", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyImmediateDuringIterationSkipsTheDeadComponent) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    Ref<GameObject> refB(b);
    a.AddComponent<Recorder>().onUpdate = [&](Recorder&) {
        // Unlike Destroy, this runs b.OnDestroy inside a's Update, before the frame reaches b. The
        // loop over components must cope with an entry dying ahead of it, and b.Update never
        // appears.
        if (refB) DestroyImmediate(*refB);
    };
    b.AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(Only({"Update", "OnDestroy"}), (Lines{"a.Update", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartInTheNextFrame) {
    GameObject& a = Make("a");
    bool made = false;
    a.AddComponent<Recorder>().onUpdate = [&](Recorder&) {
        // Limits the creation to the first frame; otherwise the second Update would add another
        // "late" and its hooks.
        if (made) return;
        made = true;
        // Awake and OnEnable run on the spot, but the newcomer gets neither Update nor LateUpdate
        // in this frame. Its Start opens the next one.
        Make("late").AddComponent<Recorder>();
    };
    Frames(2);
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "late.Awake", "late.OnEnable",
                                "a.LateUpdate", "late.Start", "a.Update", "late.Update", "a.LateUpdate",
                                "late.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringStartStartInTheSameFrame) {
    // The starting phase also picks up components added while it runs, so b starts and updates in
    // this very frame, in contrast to objects made during Update.
    Make("a").AddComponent<Recorder>().onStart = [](Recorder&) { Make("b").AddComponent<Recorder>(); };
    Frames(1);
    EXPECT_EQ(Only({"Start", "Update"}), (Lines{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenChildrenFirst) {
    GameObject& root = Make("root");
    GameObject& child = Make("child", &root.transform());
    root.AddComponent<Recorder>();
    child.AddComponent<Recorder>();
    Ref<GameObject> childRef(child);
    Journal().clear();
    Destroy(root);
    EXPECT_TRUE(childRef);
    Frames(1);
    // The hooks come in two passes over the tree, each children first: all OnDisable, then all
    // OnDestroy, not a pair per object.
    EXPECT_EQ(Only({"OnDisable", "OnDestroy"}),
              (Lines{"child.OnDisable", "root.OnDisable", "child.OnDestroy", "root.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(Lifecycle, OnDestroyRunsOnlyForComponentsThatAwoke) {
    GameObject& o = Make("a");
    o.SetActive(false);
    o.AddComponent<Recorder>();
    Destroy(o);
    Destroy(o);  // twice is harmless
    Frames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
    GameObject& o = Make("a");
    Recorder& r = o.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref);
    // The count leaves the transform out, so it drops to 0 when the Recorder goes.
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_EQ(Only({"OnDestroy"}), (Lines{"a.OnDestroy"}));
}

TEST_F(Lifecycle, AFailingHookIsLoggedAndTheOthersGoOn) {
    ScopedLogCapture log;
    Make("bad").AddComponent<Recorder>().onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Make("good").AddComponent<Recorder>();
    // The second frame shows that a throwing component stays enabled: "bad" is updated again, and
    // "good" is reached both times.
    Frames(2);
    EXPECT_EQ(Only({"Update"}), (Lines{"bad.Update", "good.Update", "bad.Update", "good.Update"}));
    EXPECT_TRUE(log.Contains("Recorder.Update on 'bad' failed: boom"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject& off = Make("off");
    off.SetActive(false);
    GameObject& a = Make("a");
    a.AddComponent<Recorder>();
    Journal().clear();
    // The effect is immediate, with no frame in between. Only the inherited state changes, so
    // detaching brings OnEnable back without another Awake.
    a.transform().SetParent(&off.transform());
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable"}));
    a.transform().SetParent(nullptr);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, ComponentsInChildrenIncludeInactiveOnlyWhenAsked) {
    GameObject& root = Make("root");
    GameObject& on = Make("on", &root.transform());
    GameObject& off = Make("off", &root.transform());
    GameObject& deep = Make("deep", &off.transform());
    off.SetActive(false);
    Recorder& r1 = on.AddComponent<Recorder>();
    Recorder& r2 = deep.AddComponent<Recorder>();
    // The search does not go below an inactive object: "deep" is switched on itself, but its
    // parent "off" hides it.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&r1}));
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{&r1, &r2}));
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(true), &r2);
    // The search upwards begins at the object itself, which is why r2 is found on "deep".
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(true), &r2);
    EXPECT_EQ(on.GetComponentInParent<Recorder>(), &r1);
}

TEST_F(Lifecycle, TagsAndFindSeeOnlyActiveObjects) {
    GameObject& a = Make("a");
    GameObject& b = Make("b", &a.transform());
    b.SetTag("Player");
    EXPECT_TRUE(b.CompareTag("Player"));
    EXPECT_EQ(a.tag(), "Untagged");
    EXPECT_EQ(Scenes().FindWithTag("Player"), &b);
    EXPECT_EQ(GameObject::Find("b"), &b);
    EXPECT_EQ(GameObject::Find("/a/b"), &b);
    a.SetActive(false);
    EXPECT_EQ(Scenes().FindWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_TRUE(Scenes().FindGameObjectsWithTag("Player").empty());
}

TEST_F(Lifecycle, ResetDestroysEverySceneWithItsHooks) {
    Make("a").AddComponent<Recorder>();
    Engine::Reset();
    EXPECT_EQ(Only({"OnDestroy"}), (Lines{"a.OnDestroy"}));
    // "Untagged" is the tag a new object starts with, so this search would turn up an active
    // object that survived the reset.
    EXPECT_EQ(Scenes().FindWithTag("Untagged"), nullptr);
}
