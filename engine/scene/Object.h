#pragma once
// Base of everything a scene holds (objects, transforms, components): gives weak handles a slot
// that goes empty when the thing is destroyed.
#include <cstdint>
#include <memory>

namespace Engine {

class Object;

// Shared between an object and the Ref<T> handles to it; `target` is cleared on destruction.
struct ObjectSlot {
    Object* target;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Invalidate(); }

    // The slot weak handles share (made on first use).
    const std::shared_ptr<ObjectSlot>& WeakSlot() const {
        if (!_slot) _slot = std::make_shared<ObjectSlot>(ObjectSlot{const_cast<Object*>(this)});
        return _slot;
    }
    // True from the moment Destroy() was called until the object is gone.
    bool isDestroyPending() const { return _destroyPending; }

protected:
    // Empties every handle to this object; called just before it is deleted.
    void Invalidate() {
        if (_slot) _slot->target = nullptr;
    }
    bool _destroyPending = false;

private:
    mutable std::shared_ptr<ObjectSlot> _slot;
    friend struct Lifecycle;
};

}  // namespace Engine
