#pragma once
// Behaviour attached to a GameObject. The engine calls its hooks in one fixed order:
//   Awake      once, when the component first exists on an object that is active in the hierarchy
//              (at creation, or later when the object first becomes active);
//   OnEnable   after Awake, and each time it becomes enabled and active again;
//   Start      once, before its first Update (in the start phase of the next frame);
//   Update     every frame while enabled and active, then LateUpdate after every Update;
//   OnDisable  when disabled, deactivated or about to be destroyed (its routines stop first);
//   OnDestroy  once, when destroyed, if Awake ran (its tasks are cancelled first, see TaskHost.h).
// Within one object components go in the order they were added; on activation objects go
// parent first, on deactivation and destruction children first.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/async/TaskHost.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Visitor;

class Component : public Object, public TaskHost {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The fields scene files and data set (none by default).
    virtual void Fields(Visitor&) {}

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and OnEnable has run.
    bool isActiveAndEnabled() const { return _enabledActive; }

    // Starts `routine` hosted by this component: it runs at once until its first wait. Allowed once
    // the component is enabled on an active object, Awake included; starting on an inactive,
    // disabled or destroyed component is an InvalidOperationError (it could never run).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // The registered type name ("DialogSystemPanels"), or the C++ name without namespaces.
    std::string typeName() const;

private:
    friend class GameObject;
    friend struct Lifecycle;
    friend class RoutineScheduler;
    friend class SceneLoader;

    GameObject* _gameObject = nullptr;
    std::int32_t _updateIndex = -1;  // place in the update list, -1 when not there
    std::int32_t _startIndex = -1;   // place in the pending start list
    std::int32_t _routineCount = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledActive = false;
    bool _started = false;
    bool _destroyed = false;
};

}  // namespace Engine

#include "engine/scene/GameObject.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace Engine
