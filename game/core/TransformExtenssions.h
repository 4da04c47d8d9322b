#pragma once
// Small stateless helpers on transforms and objects: resets, copies, child lookup and the
// dotted hierarchy path that messages show.
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Kalvo::Extenssions {

// Local position zero, rotation identity, scale one. A null target is left alone.
void Reset(Engine::Transform* target);
// Re-parents without keeping the world position, then resets.
void Reset(Engine::Transform* target, Engine::Transform* parent);
void CopyLocals(Engine::Transform& target, const Engine::Transform& source);
// Turns about the local z axis to an angle, keeping the other two (dials and needles).
void SetLocalZ(Engine::Transform& target, float degrees);
// While playing, each child is destroyed at the end of the frame; otherwise at once.
void DestroyAllChildren(Engine::Transform& xf);
// Case-sensitive: the engine's lookup by name path; otherwise the first direct child whose name
// matches ignoring case. A null transform finds nothing; a null or empty name is an argument error.
Engine::Transform* FindChildByName(Engine::Transform* xf, std::string_view name, bool caseSensitive = true);
// "Scene.Root.Child.Object", for messages only.
std::string ObjectHierarchyPath(const Engine::GameObject& obj);

template <class T>
T& GetComponentAsserted(Engine::GameObject& obj) {
    T* c = obj.GetComponent<T>();
    if (c == nullptr)
        throw Engine::InvalidProgramError("component missing on " + ObjectHierarchyPath(obj));
    return *c;
}

}  // namespace Kalvo::Extenssions
