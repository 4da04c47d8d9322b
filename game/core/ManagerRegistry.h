#pragma once
// The slot table behind `Manager`: one slot per manager type, found by the instance's exact type.
#include <array>
#include <string>
#include <typeinfo>

#include "game/core/IManager.h"

namespace Engine { class Component; }

namespace Kalvo::Managers {

// Slots in declaration order; the lookup goes through them in this order.
enum class ManagerSlot {
    Files, Restore, AssetLocator, ObjectLocator, Audio, Person, Ink, Scene,
    UILocalization, Profile, Ads, Analytics, Rewards, Store, Notifications, Count
};

class ManagerRegistry {
public:
    // Stores `inst` (whose most-derived object is `object`, of exact type `type`) in its slot,
    // replacing what was there, and logs "registered <full type name>". Null → ArgumentError; no
    // slot → InvalidProgramError.
    static void RegisterInstance(IManager* inst, const std::type_info& type, void* object,
                                 Engine::Component* component = nullptr);
    // Empties the slot of `type`, whatever it holds.
    static void UnRegisterInstance(IManager* inst, const std::type_info& type);

    // The slot whose declared type is `type`; InvalidProgramError when there is none.
    static ManagerSlot ReflectPropertyOfType(const std::type_info& type);

    static void* Object(ManagerSlot slot) { return _objects[static_cast<int>(slot)]; }
    static Engine::Component* Component(ManagerSlot slot) { return _components[static_cast<int>(slot)]; }
    // The manager in the slot, for callers that know an interface of it rather than its type.
    static IManager* Instance(ManagerSlot slot) { return _instances[static_cast<int>(slot)]; }

    // "Kalvo.Managers.FileManager" for Kalvo::Managers::FileManager.
    static std::string FullName(const std::type_info& type);

private:
    static constexpr int kCount = static_cast<int>(ManagerSlot::Count);
    static inline std::array<void*, kCount> _objects{};
    static inline std::array<Engine::Component*, kCount> _components{};
    static inline std::array<IManager*, kCount> _instances{};
};

}  // namespace Kalvo::Managers
