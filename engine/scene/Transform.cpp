/*
 * Stores only local position, rotation and scale; world values are worked out on each call by
 * walking up the parents. An object is owned by one list, its parent's `_children` or, for a root,
 * its scene's `_roots`, and `_siblings` picks the list from `_parent`. Detaching, reparenting and
 * reordering go through that choice, so `_parent` and the owning list must change together.
 * Changes to local values end in MarkChanged, which also flags the descendants.
 */
#include "engine/scene/Transform.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

// Divides per component and gives 0 where the divisor is 0, so (6, 4, 2) by (2, 0, 1) is (3, 0,
// 2). A flattened axis therefore yields 0 instead of infinity or NaN.
Vector3 Divide(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0.f, b.y != 0 ? a.y / b.y : 0.f, b.z != 0 ? a.z / b.z : 0.f};
}

// Visits the whole subtree, so that no descendant keeps naming the old scene.
void SetSceneOfTree(GameObject& o, Scene* scene, void (*set)(GameObject&, Scene*)) {
    set(o, scene);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        SetSceneOfTree(o.transform().GetChild(i)->gameObject(), scene, set);
}

}  // namespace

Transform::~Transform() {
    Invalidate();
    // Children go last added first, each after its own components.
    while (!_children.empty()) _children.pop_back();
}

// Descendants are flagged too because their world placement depends on this transform; the cost
// grows with the size of the subtree.
void Transform::MarkChanged() {
    hasChanged = true;
    for (auto& child : _children) child->_transform.MarkChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkChanged();
}

// Normalised on the way in, so that repeated Rotate calls don't let the length drift.
void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = Quaternion::Normalize(q);
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkChanged();
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

// World rotation is parent times local, so the parent's inverse has to be applied on the left.
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

// A target at the object's own position gives no direction, and the rotation is left as it is.
void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - position();
    if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, worldUp));
}

// Scales, rotates, then moves, and repeats this in each parent. With position (1, 0, 0), scale 2
// and no rotation, (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    return _parent ? _parent->TransformPoint(v) : v;
}

// Undoes the steps of TransformPoint in reverse, outermost parent first: (7 - 1) / 2 gives 3 back.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = _parent ? _parent->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(_localRotation) * (v - _localPosition), _localScale);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// A transform counts as its own child here, which is how SetParent also rejects parenting to
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

std::vector<std::unique_ptr<GameObject>>& Transform::_siblings() const {
    return _parent ? _parent->_children : _gameObject->_scene->_roots;
}

// Leaves `_parent` as it was. The caller must put the returned pointer into a new list, or the
// object is destroyed with it; nullptr means the object was not in its list.
std::unique_ptr<GameObject> Transform::Detach() {
    auto& list = _siblings();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != _gameObject) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        return owned;
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this))
        throw InvalidOperationError("cannot make '" + _gameObject->name() + "' a child of itself or of its own child");
    // World values are read first, since they depend on the parent about to be replaced.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Must come before `_parent` changes, or the search would run in the new parent's list.
    std::unique_ptr<GameObject> owned = Detach();
    _parent = parent;
    Scene* scene = parent ? parent->_gameObject->_scene : _gameObject->_scene;
    (parent ? parent->_children : scene->_roots).push_back(std::move(owned));
    if (scene != _gameObject->_scene)
        SetSceneOfTree(*_gameObject, scene, [](GameObject& o, Scene* s) { o._scene = s; });

    // Writes the fields directly, so that the subtree is flagged once below. Under an unrotated,
    // unscaled parent at (10, 0, 0), a world position of (12, 0, 0) becomes local (2, 0, 0).
    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
        _localScale = parent ? Divide(worldScale, parent->lossyScale()) : worldScale;
    }
    MarkChanged();
    // Comes last, when links, scene and placement are all final.
    Lifecycle::RefreshHierarchy(*_gameObject);
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= _children.size())
        throw ArgumentError("child index " + std::to_string(index) + " is out of range for '" + _gameObject->name() +
                            "' (" + std::to_string(_children.size()) + " children)");
    return &_children[index]->_transform;
}

// Takes one name per step and commits to the first child that has it, without trying a later
// sibling of the same name. An empty path gives nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : t->_children)
            if (child->name() == part) {
                next = &child->_transform;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& list = _siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == _gameObject) return static_cast<int>(i);
    return -1;
}

// Out of range values are clamped to the ends. `index` is the final position, counted after
// removal: moving A to 2 in A B C D leaves B C D, then gives B C A D.
void Transform::SetSiblingIndex(int index) {
    auto& list = _siblings();
    const int current = GetSiblingIndex();
    if (current < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    index = index < 0 ? 0 : index > last ? last : index;
    if (index == current) return;
    std::unique_ptr<GameObject> owned = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

}  // namespace Engine
