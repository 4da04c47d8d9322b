#pragma once
// Finds scene components by type (and optionally by SHash identity) below the active objects that
// carry a tag, so logic never keeps references into scenes that come and go. Each lookup walks
// the tagged roots again: look up once per operation, not every frame.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Extenssions.h"
#include "game/core/Manager.h"
#include "game/core/SHash.h"
#include "game/flow/Tags.h"

namespace Kalvo::Managers {

// A component found by identity: its Hash() is compared with the requested SHash.
template <class T>
concept Hasheble = requires(const T& t) {
    { t.Hash() } -> std::convertible_to<const Utils::SHash&>;
};

class ObjectLocator final : public Manager {
public:
    ObjectLocator() : Manager(this) {}

    // Every T in the active objects tagged `parentTag` and their children (inactive ones too), in
    // order. No tagged object at all is an invalid-program error, whatever the caller validates.
    template <class T>
    std::vector<T*> FindMatchingComponentsInObjectsWithTag(std::string_view parentTag) const;

    // The single T below the tagged roots: none → nullptr (or an error when validateFound);
    // several → an error listing where each one is.
    template <class T>
    T* Locate(std::string_view parentTag, bool validateFound = true) const;
    // The single T whose Hash() equals `hash`.
    template <Hasheble T>
    T* Locate(std::string_view parentTag, const Utils::SHash& hash, bool validateFound = true) const;

    template <class T>
    T* LocateUI(bool validateFound = true) const { return Locate<T>(Const::Tags::UIRoot, validateFound); }
    template <Hasheble T>
    T* LocateUI(const Utils::SHash& hash, bool validateFound = true) const { return Locate<T>(Const::Tags::UIRoot, hash, validateFound); }
    template <class T>
    T* LocateEnv(bool validateFound = true) const { return Locate<T>(Const::Tags::SceneEnvironmentRoot, validateFound); }
    template <Hasheble T>
    T* LocateEnv(const Utils::SHash& hash, bool validateFound = true) const {
        return Locate<T>(Const::Tags::SceneEnvironmentRoot, hash, validateFound);
    }
    template <class T>
    T* LocateDynamic(bool validateFound = true) const { return Locate<T>(Const::Tags::SceneAnimationRoot, validateFound); }
    template <Hasheble T>
    T* LocateDynamic(const Utils::SHash& hash, bool validateFound = true) const {
        return Locate<T>(Const::Tags::SceneAnimationRoot, hash, validateFound);
    }

private:
    static std::string Name(const std::type_info& type) { return Engine::ShortTypeName(type); }
    // T may be an interface that components implement.
    template <class T>
    static const Engine::GameObject* ObjectOf(const T* c) {
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            return &c->gameObject();
        } else {
            auto* component = dynamic_cast<const Engine::Component*>(c);
            return component ? &component->gameObject() : nullptr;
        }
    }
    static void ThrowNoTaggedObjects(std::string_view tag);
    static void ThrowMultiple(std::string message, const std::vector<const Engine::GameObject*>& where);
};

template <class T>
std::vector<T*> ObjectLocator::FindMatchingComponentsInObjectsWithTag(std::string_view parentTag) const {
    const auto roots = Engine::Scenes().FindGameObjectsWithTag(parentTag);
    if (roots.empty()) ThrowNoTaggedObjects(parentTag);
    std::vector<T*> found;
    for (auto* root : roots)
        for (auto* c : root->template GetComponentsInChildren<T>(true)) found.push_back(c);
    return found;
}

template <class T>
T* ObjectLocator::Locate(std::string_view parentTag, bool validateFound) const {
    const auto found = FindMatchingComponentsInObjectsWithTag<T>(parentTag);
    if (found.empty()) {
        if (!validateFound) return nullptr;
        throw Engine::InvalidProgramError("object locator did not found objects of type '" + Name(typeid(T)) +
                                          "' in roots with tag '" + std::string(parentTag) + "'");
    }
    if (found.size() == 1) return found.front();
    std::vector<const Engine::GameObject*> where;
    for (auto* c : found) where.push_back(ObjectOf(c));
    ThrowMultiple("object locator found multiple objects of type '" + Name(typeid(T)) + "' in roots with tag '" +
                      std::string(parentTag) + "'",
                  where);
    return nullptr;
}

template <Hasheble T>
T* ObjectLocator::Locate(std::string_view parentTag, const Utils::SHash& hash, bool validateFound) const {
    if (!hash.IsValid()) throw Engine::ArgumentError("object locator got an empty hash");
    const auto found = FindMatchingComponentsInObjectsWithTag<T>(parentTag);
    if (found.empty()) {
        if (!validateFound) return nullptr;
        throw Engine::InvalidProgramError("object locator did not found objects of type '" + Name(typeid(T)) +
                                          "' in roots with tag '" + std::string(parentTag) + "'");
    }
    T* last = nullptr;
    std::vector<const Engine::GameObject*> where;
    for (auto* c : found) {
        if (!(c->Hash() == hash)) continue;
        last = c;
        where.push_back(ObjectOf(c));
    }
    if (where.empty()) {
        if (!validateFound) return nullptr;
        throw Engine::InvalidProgramError("object locator did not found objects of type '" + Name(typeid(T)) +
                                          "' with hash '" + hash.ToString() + "' in roots with tag '" +
                                          std::string(parentTag) + "'");
    }
    if (where.size() > 1)
        ThrowMultiple("object locator found multiple objects of type '" + Name(typeid(T)) + "' with hash '" +
                          hash.ToString() + "' in roots with tag '" + std::string(parentTag) + "'",
                      where);
    return last;
}

}  // namespace Kalvo::Managers
