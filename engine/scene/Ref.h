#pragma once
// A weak handle to a GameObject, Transform or Component: it answers "destroyed" (nullptr, false)
// once the thing is gone, so code can ask whether the object still exists.
// In scene files a Ref field reads {"ref": objectId} or {"ref": objectId, "component": "Type"}.
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }

    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        _slot.reset();
        _target = nullptr;
        return *this;
    }

    // The target, or nullptr once it was destroyed.
    T* get() const { return _slot && _slot->target ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { *this = nullptr; }

    void VisitAs(Visitor& v, std::string_view key) {
        v.Reference(key, [this](GameObject* object, std::string_view componentType) { Bind(object, componentType); });
    }

private:
    void Assign(T* target) {
        _target = target;
        _slot = target ? static_cast<const Object*>(target)->WeakSlot() : nullptr;
    }

    void Bind(GameObject* object, std::string_view componentType) {
        if (!object) {
            Assign(nullptr);
        } else if constexpr (std::is_same_v<T, GameObject>) {
            Assign(object);
        } else if constexpr (std::is_same_v<T, Transform>) {
            Assign(&object->transform());
        } else if (!componentType.empty()) {
            Assign(dynamic_cast<T*>(object->GetComponentByTypeName(componentType)));
        } else {
            Assign(object->GetComponent<T>());
        }
    }

    std::shared_ptr<ObjectSlot> _slot;
    T* _target = nullptr;
};

}  // namespace Engine
