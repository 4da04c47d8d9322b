#pragma once
// Base of the plain managers and the registry of every manager's slot, read afresh at each use.
// A concrete manager is `final` and passes itself to this constructor, which publishes it:
//   class FileManager final : public Manager { public: FileManager() : Manager(this) {} };
#include <type_traits>
#include <typeinfo>

#include "game/core/IManager.h"
#include "game/core/ManagerRegistry.h"

namespace Engine { class Component; }

namespace Kalvo::Managers {

class FileManager;
class RestoreManager;
class AssetLocator;
class ObjectLocator;
class AudioManager;
class PersonManager;
class InkManager;
class SceneLoader;
class UILocalizationManager;
class ProfileManager;
class AdsManager;
class AnalyticsManager;
class RewardManager;
class StoreManager;
class NotificationManager;

class Manager : public IManager {
public:
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    // Deterministic end of life: a manager that was never disposed leaves its slot here.
    ~Manager() override;

    // Leaves the slot once; later calls do nothing.
    void Dispose();
    bool isDisposed() const { return _isDisposed; }

    void Register() override;
    void UnRegister() override;

    static FileManager* Files() { return Get<FileManager>(ManagerSlot::Files); }
    static RestoreManager* Restore() { return Get<RestoreManager>(ManagerSlot::Restore); }
    static Managers::AssetLocator* AssetLocator() { return Get<Managers::AssetLocator>(ManagerSlot::AssetLocator); }
    static Managers::ObjectLocator* ObjectLocator() { return Get<Managers::ObjectLocator>(ManagerSlot::ObjectLocator); }
    static AudioManager* Audio() { return Get<AudioManager>(ManagerSlot::Audio); }
    static PersonManager* Person() { return Get<PersonManager>(ManagerSlot::Person); }
    static InkManager* Ink() { return Get<InkManager>(ManagerSlot::Ink); }
    static SceneLoader* Scene() { return Get<SceneLoader>(ManagerSlot::Scene); }
    static UILocalizationManager* UILocalization() { return Get<UILocalizationManager>(ManagerSlot::UILocalization); }
    static ProfileManager* Profile() { return Get<ProfileManager>(ManagerSlot::Profile); }
    static AdsManager* Ads() { return Get<AdsManager>(ManagerSlot::Ads); }
    static AnalyticsManager* Analytics() { return Get<AnalyticsManager>(ManagerSlot::Analytics); }
    static RewardManager* Rewards() { return Get<RewardManager>(ManagerSlot::Rewards); }
    static StoreManager* Store() { return Get<StoreManager>(ManagerSlot::Store); }
    static NotificationManager* Notifications() { return Get<NotificationManager>(ManagerSlot::Notifications); }
    // The component that hosts frame-stepped routines for plain objects: the audio manager.
    static Engine::Component* RoutineHost() { return ManagerRegistry::Component(ManagerSlot::Audio); }

protected:
    template <class Self>
    explicit Manager(Self* self) : _type(typeid(Self)), _object(self) {
        // A type derived from Self would be published in Self's slot as if it were one.
        static_assert(std::is_final_v<Self>, "a manager type must be final");
        Register();
    }

private:
    template <class T>
    static T* Get(ManagerSlot slot) { return static_cast<T*>(ManagerRegistry::Object(slot)); }

    const std::type_info& _type;
    void* _object;
    bool _isDisposed = false;
};

}  // namespace Kalvo::Managers
