#pragma once
// Loads and unloads every scene of the game side by side: the special scene of each top-level
// screen (built-in by path, or from the catalog for the garage and wardrobe), the story's scene
// pair (animation scene + the environment it names), and card scenes. Hides the 3D world behind
// full-screen scenes and reports load progress. A component of the start scene, in the Scene slot.
//
// A special-scene flow needs only the first two calls:
//   Engine::Scene* scene = co_await Manager::Scene()->LoadSpecialAsync(ESpecialScenes::HubMenu);
//   co_await Manager::Scene()->UnloadSpecial(ESpecialScenes::HubMenu);
// Failures are exceptions: an unset scene field is "scene field empty" (ArgumentError), a catalog
// failure is the catalog's AssetOperationError, a missing loader component the object locator's
// error. Loads are not queued: start one at a time (activating the next special scene before
// unloading the previous one is fine).
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/SceneHandle.h"
#include "engine/assets/SceneInstance.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "game/core/MonoManager.h"
#include "game/flow/ESpecialScenes.h"
#include "game/flow/SceneField.h"

namespace Engine { class Scene; }

namespace Kalvo::Managers {

class SceneLoader final : public MonoManager {
public:
    SceneField _intro, _hubMenu, _garage, _wardrobe, _gameUI, _shop, _download;

    // Load progress in 0..1 for the loading overlay. A story scene pair reports 0..0.5 for the
    // animation scene and 0.5..1 for its environment.
    Engine::Event<float> OnLoadProgressUpdated;

    // The chance to show an interstitial advert before a story scene pair loads; the ads manager
    // sets it (Manager::Ads()->TryShowRandomAdAsync()). Unset: no advert.
    static inline std::function<Engine::Task<>()> TryShowRandomAd;

    // The special scene of `type`, loaded. The garage and wardrobe come from the catalog behind the
    // start scene's black screen with their own environment (made the active scene), and hide the
    // story pair, the game UI and the hub until they are unloaded.
    Engine::Task<Engine::Scene*> LoadSpecialAsync(ESpecialScenes type);
    // Unloads the special scene of `type` (showing again what the garage or wardrobe hid).
    Engine::Task<> UnloadSpecial(ESpecialScenes type);
    // Replaces the story scene pair: unloads the previous one, gives an advert its chance, then
    // loads catalog scene `sceneName` and the environment its EnvironmentSceneLoader names.
    Engine::Task<> LoadGame3DSceneAsync(std::string sceneName);
    // Unloads the story scene pair (if any), then waits 200 ms.
    Engine::Task<> UnloadGame3D();
    // Loads a card scene from the catalog, hiding the story pair and the hub (not the game UI).
    Engine::Task<Engine::Scene*> LoadEroSceneAsync(std::string key);
    Engine::Task<> UnloadEroSceneAsync();

    // Any value outside the enumeration is a NotImplementedError naming it.
    const SceneField& GetSpecialSceneField(ESpecialScenes type) const;
    // Reports `f` at once and forgets the last reported progress.
    void UpdateProgressManual(float f);

    // "scene at path not loaded: <id>" / "scene with name not loaded: <id>" (InvalidOperationError).
    static Engine::Scene& GetLoadedScene(std::string_view id, bool idIsPath);
    // Activates or deactivates the root objects of each of the scenes that is still loaded.
    static void EnableDisableScene(bool isEnabled, std::initializer_list<const Engine::SceneInstance*> scenes);

    // The remembered scenes (empty instances until loaded; they go empty when unloaded).
    const Engine::SceneInstance& scene3DAnimation() const { return _scene3DAnimation; }
    const Engine::SceneInstance& scene3DEnvironment() const { return _scene3DEnvironment; }
    const Engine::SceneInstance& sceneGameUI() const { return _sceneGameUI; }
    const Engine::SceneInstance& sceneHubMenu() const { return _sceneHubMenu; }
    const Engine::SceneInstance& sceneEroCard() const { return _sceneEroCard; }
    bool HasCatalogScene(std::string_view key) const { return _sceneDict.count(std::string(key)) > 0; }

    void Update() override;
    void Fields(Engine::Visitor& v) override;

private:
    Engine::Task<Engine::Scene*> LoadSceneInternalAsync(std::string path);
    Engine::Task<> UnloadSceneInternalAsync(std::string path);
    Engine::Task<Engine::Scene*> LoadCatalogSceneAsync(std::string key);
    Engine::Task<> UnloadCatalogSceneAsync(std::string key);
    // The catalog key under which `scene` was loaded, else its name.
    std::string KeyOf(const Engine::SceneInstance& scene) const;
    void ReportProgress();

    Engine::SceneHandle _loadHandle;
    bool _isLoadingEnvironment = false;
    float _prevProgress = 0;
    Engine::SceneInstance _scene3DEnvironment, _scene3DAnimation, _sceneGameUI, _sceneHubMenu, _sceneEroCard;
    std::map<std::string, Engine::SceneHandle> _sceneDict;
};

}  // namespace Kalvo::Managers
