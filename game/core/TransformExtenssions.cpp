/*
 * Works on local transform values and on direct children, apart from the hierarchy path, which
 * climbs through the parents.
 */
#include "game/core/TransformExtenssions.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/App.h"
#include "engine/scene/Scene.h"

namespace Kalvo::Extenssions {

void SetLocalZ(Engine::Transform& target, float degrees) {
    Engine::Vector3 e = target.localEulerAngles();
    e.z = degrees;
    target.SetLocalEulerAngles(e);
}

void Reset(Engine::Transform* target) {
    if (target == nullptr) return;
    target->SetLocalPosition(Engine::Vector3::zero());
    target->SetLocalRotation(Engine::Quaternion::identity());
    target->SetLocalScale(Engine::Vector3::one());
}

void Reset(Engine::Transform* target, Engine::Transform* parent) {
    if (target == nullptr) return;
    // The reset has to follow the re-parenting, because its zero, identity and one are relative to
    // the new parent.
    target->SetParent(parent, false);
    Reset(target);
}

// Scale is not copied; the target keeps its own.
void CopyLocals(Engine::Transform& target, const Engine::Transform& source) {
    target.SetLocalPosition(source.localPosition());
    target.SetLocalRotation(source.localRotation());
}

void DestroyAllChildren(Engine::Transform& xf) {
    // Outside play mode each immediate destruction shortens the child list, so that loop takes
    // index 0 until none is left. The same loop would not end with deferred destruction, where the
    // count stays the same during the frame.
    if (Engine::App::isPlaying()) {
        // Collected first: deferred destruction leaves the children in place until the frame ends.
        std::vector<Engine::GameObject*> children;
        for (std::size_t i = 0; i < xf.childCount(); ++i) children.push_back(&xf.GetChild(i)->gameObject());
        for (auto* child : children) Engine::Destroy(*child);
        return;
    }
    while (xf.childCount() > 0) Engine::DestroyImmediate(xf.GetChild(0)->gameObject());
}

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Passing both end iterators makes different lengths unequal, so "Arm" does not match "Arms".
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}
}  // namespace

Engine::Transform* FindChildByName(Engine::Transform* xf, std::string_view name, bool caseSensitive) {
    // Checked before the name, so a null transform with an empty name returns null instead of
    // throwing.
    if (xf == nullptr) return nullptr;
    if (name.empty()) throw Engine::ArgumentError("child name is empty");
    if (caseSensitive) return xf->Find(name);
    for (std::size_t i = 0; i < xf->childCount(); ++i) {
        Engine::Transform* child = xf->GetChild(i);
        if (EqualsIgnoreCase(child->gameObject().name(), name)) return child;
    }
    return nullptr;
}

std::string ObjectHierarchyPath(const Engine::GameObject& obj) {
    std::vector<const Engine::GameObject*> chain;
    // The chain is gathered from the object up to its root, then read backwards: scene "Hub" with
    // Button under Root gives "Hub.Root.Button", and without a scene the path starts with a dot,
    // ".Root.Button".
    for (const Engine::Transform* t = &obj.transform(); t != nullptr; t = t->parent()) chain.push_back(&t->gameObject());
    std::string path = obj.scene() != nullptr ? obj.scene()->name() : std::string();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "." + (*it)->name();
    return path;
}

}  // namespace Kalvo::Extenssions
