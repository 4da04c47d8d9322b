/*
 * Moves scenes in and out along two routes: built-in ones by path through the scene manager, and
 * catalog ones by key through asynchronous handles kept in _sceneDict. A handle enters that map
 * after a successful load and leaves it when its unload begins, so the map decides which catalog
 * scenes can be unloaded. The garage, the wardrobe and the story each load a pair whose first
 * scene names the second, which fixes the loading order. The remembered instances serve to hide
 * and reshow scenes and to find their catalog keys again. Update polls the latest handle and turns
 * its progress into events.
 */
#include "game/flow/SceneLoader.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/CatalogAwait.h"
#include "engine/async/Delay.h"
#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/flow/EnvironmentSceneLoader.h"
#include "game/flow/IBlackScreenOverlay.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"

namespace Kalvo::Managers {

using Engine::Scene;
using Engine::SceneInstance;

namespace {

View::IBlackScreenOverlay& BlackScreen() {
    return *Manager::ObjectLocator()->Locate<View::IBlackScreenOverlay>(Const::Tags::InitUIRoot, true);
}

// The catalog key of the environment named by the special scene's loader.
std::string SpecialEnvironmentKey() {
    const SceneField& environment = Manager::ObjectLocator()->LocateDynamic<Controller::SpecialSceneLoader>(true)->SceneHandle();
    environment.ThrowIfEmpty();
    return environment.NameWithoutExtenssion();
}

}  // namespace

// The strings are the keys used in scene files, so they must keep matching those files even if a
// member is renamed.
void SceneLoader::Fields(Engine::Visitor& v) {
    v("_intro", _intro)("_hubMenu", _hubMenu)("_garage", _garage)("_wardrobe", _wardrobe);
    v("_gameUI", _gameUI)("_shop", _shop)("_download", _download);
}

const SceneField& SceneLoader::GetSpecialSceneField(ESpecialScenes type) const {
    switch (type) {
        case ESpecialScenes::Intro: return _intro;
        case ESpecialScenes::HubMenu: return _hubMenu;
        case ESpecialScenes::Garage: return _garage;
        case ESpecialScenes::Wardrobe: return _wardrobe;
        case ESpecialScenes::GameUI: return _gameUI;
        case ESpecialScenes::Store: return _shop;
        case ESpecialScenes::Download: return _download;
    }
    throw Engine::NotImplementedError(ToString(type));
}

Scene& SceneLoader::GetLoadedScene(std::string_view id, bool idIsPath) {
    // The first match wins when two loaded scenes share a name.
    for (Scene* s : Engine::Scenes().Loaded())
        if ((idIsPath ? s->path() : s->name()) == id) return *s;
    throw Engine::InvalidOperationError(std::string("scene ") + (idIsPath ? "at path" : "with name") +
                                        " not loaded: " + std::string(id));
}

void SceneLoader::EnableDisableScene(bool isEnabled, std::initializer_list<const SceneInstance*> scenes) {
    for (const SceneInstance* instance : scenes) {
        // Null, empty and unloaded instances are skipped, so callers can list scenes that may not
        // be there.
        Scene* scene = instance ? instance->scene() : nullptr;
        if (!scene) continue;
        for (Engine::GameObject* root : scene->RootObjects()) root->SetActive(isEnabled);
    }
}

Engine::Task<Scene*> SceneLoader::LoadSceneInternalAsync(std::string path) {
    Engine::Scenes().LoadAdditive(path);
    // The lookup also checks the load: a scene that is not there raises InvalidOperationError
    // instead of yielding a null pointer.
    Scene& scene = GetLoadedScene(path, true);
    CLog::Info("+++> load done " + scene.name(), "olive");
    co_return &scene;
}

Engine::Task<> SceneLoader::UnloadSceneInternalAsync(std::string path) {
    Scene* scene = Engine::Scenes().FindScene(path);
    // A path that is not loaded is no error; the call then ends without waiting a frame.
    if (scene && scene->path() == path) {
        Engine::Scenes().Unload(*scene);
        // The scene's objects go at the end of this frame.
        co_await Engine::NextFrame();
    }
    // Nothing else to free: catalog assets go with their last handle, resources live for the run.
    CLog::Info("<--- unload done " + path, "olive");
}

Engine::Task<Scene*> SceneLoader::LoadCatalogSceneAsync(std::string key) {
    CLog::Info(key);
    _loadHandle = Engine::Catalog().LoadSceneAsync(key);
    // Each load reports from its start, so a pair's second half starts at 0.5 whatever came before.
    _prevProgress = -1;
    // The local copy keeps hold of this load, because _loadHandle is replaced as soon as another
    // one starts.
    auto handle = _loadHandle;
    co_await Engine::WaitAsync(handle);
    if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        // The exception is taken out before Release gives the handle up.
        auto error = handle.OperationException();
        handle.Release();
        std::rethrow_exception(error);
    }
    // The load may finish between two Update calls, so the end value is reported here.
    ReportProgress();
    _sceneDict[key] = handle;
    co_return handle.Result().scene();
}

Engine::Task<> SceneLoader::UnloadCatalogSceneAsync(std::string key) {
    auto it = key.empty() ? _sceneDict.end() : _sceneDict.find(key);
    if (it == _sceneDict.end()) co_return;
    auto handle = it->second;
    // Erased before the wait, so a second unload of the same key in the meantime finds nothing and
    // returns.
    _sceneDict.erase(it);
    co_await Engine::WaitAsync(Engine::Catalog().UnloadSceneAsync(handle));
    CLog::Info(key);
}

std::string SceneLoader::KeyOf(const SceneInstance& scene) const {
    // A scene held by no valid handle yields its name, and UnloadCatalogSceneAsync ignores that
    // unless it happens to be a key in the map.
    for (const auto& [key, handle] : _sceneDict)
        if (handle.IsValid() && handle.Result() == scene) return key;
    return scene.name();
}

Engine::Task<Scene*> SceneLoader::LoadSpecialAsync(ESpecialScenes type) {
    const SceneField& sf = GetSpecialSceneField(type);
    sf.ThrowIfEmpty();
    if (type == ESpecialScenes::Garage || type == ESpecialScenes::Wardrobe) {
        // Once begun, the transition runs to its end: the fades take no token.
        auto& black = BlackScreen();
        co_await black.ShowAsync({});
        Scene* special = co_await LoadCatalogSceneAsync(sf.NameWithoutExtenssion());
        // The special scene has to be loaded by now, because its loader supplies this key.
        Scene* environment = co_await LoadCatalogSceneAsync(SpecialEnvironmentKey());
        if (environment) Engine::Scenes().SetActiveScene(*environment);
        // Hidden under the black screen, and only once both loads have succeeded.
        EnableDisableScene(false, {&_scene3DEnvironment, &_scene3DAnimation, &_sceneGameUI, &_sceneHubMenu});
        co_await BlackScreen().HideAsync({});
        co_return special;
    }
    Scene* scene = co_await LoadSceneInternalAsync(sf.Path());
    // The hub and the game UI are the built-in scenes that others hide later, so their instances
    // are remembered.
    if (type == ESpecialScenes::HubMenu) _sceneHubMenu = SceneInstance(scene);
    if (type == ESpecialScenes::GameUI) _sceneGameUI = SceneInstance(scene);
    co_return scene;
}

Engine::Task<> SceneLoader::UnloadSpecial(ESpecialScenes type) {
    const SceneField& sf = GetSpecialSceneField(type);
    sf.ThrowIfEmpty();
    // Makes the story environment active again, if it is loaded, before the special scene goes
    // away.
    if (Scene* env = _scene3DEnvironment.scene()) Engine::Scenes().SetActiveScene(*env);
    if (type == ESpecialScenes::Garage || type == ESpecialScenes::Wardrobe) {
        co_await BlackScreen().ShowAsync({});
        EnableDisableScene(true, {&_scene3DEnvironment, &_scene3DAnimation, &_sceneGameUI, &_sceneHubMenu});
        // The environment goes first: its key is read from the loader in the special scene, which
        // must still be loaded.
        co_await UnloadCatalogSceneAsync(SpecialEnvironmentKey());
        co_await UnloadCatalogSceneAsync(sf.NameWithoutExtenssion());
        co_await BlackScreen().HideAsync({});
        co_return;
    }
    co_await UnloadSceneInternalAsync(sf.Path());
}

Engine::Task<> SceneLoader::LoadGame3DSceneAsync(std::string sceneName) {
    co_await UnloadGame3D();
    if (TryShowRandomAd) co_await TryShowRandomAd();
    Scene* animation = co_await LoadCatalogSceneAsync(sceneName);
    // Remembered before the environment loads, so the next UnloadGame3D can find this scene even
    // if that second load fails.
    _scene3DAnimation = SceneInstance(animation);
    const SceneField& environmentField =
        Manager::ObjectLocator()->LocateDynamic<Controller::EnvironmentSceneLoader>(true)->SceneHandle();
    environmentField.ThrowIfEmpty();
    const std::string environmentKey = environmentField.NameWithoutExtenssion();
    // Moves reported progress into the upper half. The catch block clears it too, or the next
    // animation scene would report from 0.5.
    _isLoadingEnvironment = true;
    Scene* environment = nullptr;
    try {
        environment = co_await LoadCatalogSceneAsync(environmentKey);
    } catch (...) {
        _isLoadingEnvironment = false;
        throw;
    }
    _scene3DEnvironment = SceneInstance(environment);
    // Cleared only after the load has reported its end as 1. The handle's percentage no longer
    // changes, so ReportProgress stays silent instead of dropping to 0.5.
    _isLoadingEnvironment = false;
    if (environment) Engine::Scenes().SetActiveScene(*environment);
}

Engine::Task<> SceneLoader::UnloadGame3D() {
    co_await UnloadCatalogSceneAsync(KeyOf(_scene3DAnimation));
    co_await UnloadCatalogSceneAsync(KeyOf(_scene3DEnvironment));
    // The wait also runs when neither scene was loaded, so a first story load includes it.
    co_await Engine::Delay(200);
}

Engine::Task<Scene*> SceneLoader::LoadEroSceneAsync(std::string key) {
    Scene* card = co_await LoadCatalogSceneAsync(key);
    _sceneEroCard = SceneInstance(card);
    // Hiding after the load means that a failed load leaves these scenes as they were.
    EnableDisableScene(false, {&_scene3DEnvironment, &_scene3DAnimation, &_sceneHubMenu});
    co_return card;
}

Engine::Task<> SceneLoader::UnloadEroSceneAsync() {
    // Runs before the check, so the scenes are shown again even when no card scene is loaded.
    EnableDisableScene(true, {&_scene3DEnvironment, &_scene3DAnimation, &_sceneHubMenu});
    if (!_sceneEroCard.isLoaded()) co_return;
    co_await UnloadCatalogSceneAsync(KeyOf(_sceneEroCard));
}

void SceneLoader::UpdateProgressManual(float f) {
    _prevProgress = 0;
    OnLoadProgressUpdated(f);
}

void SceneLoader::ReportProgress() {
    if (!_loadHandle.IsValid()) return;
    const float p = _loadHandle.PercentComplete();
    if (Engine::Mathf::Approximately(p, _prevProgress)) return;
    _prevProgress = p;
    // At 60 percent the animation scene reports 0.3 and the environment 0.8.
    OnLoadProgressUpdated(p * 0.5f + (_isLoadingEnvironment ? 0.5f : 0.f));
}

void SceneLoader::Update() { ReportProgress(); }

}  // namespace Kalvo::Managers
