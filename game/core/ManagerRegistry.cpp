/*
 * Keeps three parallel arrays indexed by slot: the typed object, its component if it has one, and
 * its manager interface. Registering and unregistering both turn the runtime type into a dotted
 * name and search the name table for it, and the position found is the slot.
 */
#include "game/core/ManagerRegistry.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "game/core/CLog.h"

namespace Kalvo::Managers {

namespace {

// The declared type of each slot, in declaration order.
constexpr std::array<std::string_view, static_cast<int>(ManagerSlot::Count)> kSlotTypes = {
    "Kalvo.Managers.FileManager",      "Kalvo.Managers.RestoreManager",        "Kalvo.Managers.AssetLocator",
    "Kalvo.Managers.ObjectLocator",    "Kalvo.Managers.AudioManager",          "Kalvo.Managers.PersonManager",
    "Kalvo.Managers.InkManager",       "Kalvo.Managers.SceneLoader",           "Kalvo.Managers.UILocalizationManager",
    "Kalvo.Managers.ProfileManager",   "Kalvo.Managers.AdsManager",            "Kalvo.Managers.AnalyticsManager",
    "Kalvo.Managers.RewardManager",    "Kalvo.Managers.StoreManager",          "Kalvo.Managers.NotificationManager",
};

}  // namespace

std::string ManagerRegistry::FullName(const std::type_info& type) {
    const std::string raw = Engine::TypeName(type);
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Each "::" becomes one dot, and the extra increment skips its second colon; a single
        // colon is copied as it is.
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += raw[i];
        }
    }
    return name;
}

ManagerSlot ManagerRegistry::ReflectPropertyOfType(const std::type_info& type) {
    const std::string name = FullName(type);
    // The index is cast straight to ManagerSlot, so the name table must keep the enum's order:
    // "Kalvo.Managers.AudioManager" sits at index 4, which is ManagerSlot::Audio.
    for (std::size_t i = 0; i < kSlotTypes.size(); ++i)
        if (kSlotTypes[i] == name) return static_cast<ManagerSlot>(i);
    throw Engine::InvalidProgramError("class Manager has no property of type " + name);
}

void ManagerRegistry::RegisterInstance(IManager* inst, const std::type_info& type, void* object,
                                       Engine::Component* component) {
    if (inst == nullptr) throw Engine::ArgumentError("self can't be null");
    // The lookup comes before the writes, so a type without a slot throws and leaves the table
    // unchanged.
    const int slot = static_cast<int>(ReflectPropertyOfType(type));
    // The pointer loses its type here and Manager's getters static_cast it back, so it must be the
    // address of the concrete object, not of its IManager base.
    _objects[slot] = object;
    _components[slot] = component;
    _instances[slot] = inst;
    // The order of these lines is the order the game brought its managers up in.
    CLog::Info("registered " + std::string(kSlotTypes[static_cast<std::size_t>(slot)]));
}

void ManagerRegistry::UnRegisterInstance(IManager* inst, const std::type_info& type) {
    if (inst == nullptr) throw Engine::ArgumentError("self can't be null");
    const int slot = static_cast<int>(ReflectPropertyOfType(type));
    _objects[slot] = nullptr;
    _components[slot] = nullptr;
    _instances[slot] = nullptr;
}

}  // namespace Kalvo::Managers
