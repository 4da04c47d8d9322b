#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy:
// a transform owns the GameObjects of its children.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World space. Non-uniform scale under rotation is approximated (no skew).
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta) { SetLocalPosition(_localPosition + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    Transform* parent() const { return _parent; }
    Transform& root();
    // Moves the object under `parent` (nullptr: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept. Parenting to itself or a descendant is an
    // InvalidOperationError.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t childCount() const { return _children.size(); }
    // ArgumentError when out of range.
    Transform* GetChild(std::size_t index) const;
    // A descendant by a path of child names ("a/b"), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_siblings().size()) - 1); }

    GameObject& gameObject() const { return *_gameObject; }

    // Set whenever this transform or one of its parents moves; whoever reads it clears it.
    bool hasChanged = true;

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class SceneLoader;
    friend struct Lifecycle;

    void MarkChanged();
    std::vector<std::unique_ptr<GameObject>>& _siblings() const;
    // Takes the object's ownership out of its current list.
    std::unique_ptr<GameObject> Detach();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
};

}  // namespace Engine
