#pragma once
// The engine's side of the component lifecycle: runs the hooks in the order Component.h
// describes, keeps the start and update lists, and carries out deferred destruction.
// Engine-internal: game code uses GameObject, Component, Destroy.
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Object;
struct ObjectSlot;
template <class T>
class Ref;

struct Lifecycle {
    // While suspended (scene loading) added components get no hooks; ActivateLoaded runs them.
    struct Suspend {
        Suspend();
        ~Suspend();
        Suspend(const Suspend&) = delete;
        Suspend& operator=(const Suspend&) = delete;
    };

    static void ComponentAdded(Component& c);
    static void ComponentEnabledChanged(Component& c);
    // Recomputes activeInHierarchy below `root` and runs OnDisable / Awake / OnEnable for the change.
    static void RefreshHierarchy(GameObject& root);
    // Recomputes the flags of a freshly loaded tree, then runs Awake / OnEnable for its active part.
    static void ActivateLoaded(GameObject& root);

    static void QueueDestroy(Object& o);
    static void DestroyNow(GameObject& o);
    static void DestroyNow(Component& c);
    // Removes a component from every list (its destructor calls this).
    static void Forget(Component& c);

    // The frame's phases, in the loop's order.
    static void RunStart();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunDestroyQueue();

    static std::size_t updateCount();
    static void Clear();

private:
    static void AddUpdate(Component& c);
    static void RemoveUpdate(Component& c);
    static void AddStart(Component& c);
    static void RemoveStart(Component& c);
    static void Compact();
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void ActivateComponents(GameObject& o);
    static void DeactivateComponents(GameObject& o);
    static void RecomputeFlags(GameObject& o, bool parentActive, std::vector<Ref<GameObject>>& became,
                               std::vector<Ref<GameObject>>& lost);
};

}  // namespace Engine
