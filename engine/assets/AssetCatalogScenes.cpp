// The scene loads of the asset catalog.
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

SceneHandle AssetCatalog::LoadSceneAsync(std::string_view key) {
    // Every load is its own scene: a key of its own keeps loads from sharing one instance.
    auto handle = LoadRawAsync(key, typeid(SceneInstance), true, [](const CatalogEntry& entry, std::string bytes) {
        const std::string name = std::filesystem::path(entry.path).stem().string();
        Scene& scene = Scenes().LoadFromJson(name, bytes, entry.path);
        return std::static_pointer_cast<void>(std::make_shared<SceneInstance>(&scene));
    }, ++_sceneLoads);
    return SceneHandle(handle.operation());
}

AsyncOperationHandle AssetCatalog::UnloadSceneAsync(SceneHandle handle) {
    if (!handle.IsValid()) throw InvalidOperationError("Attempting to unload an invalid scene handle");
    auto op = NewOperation(handle.key());
    if (handle.Status() == AsyncOperationStatus::Succeeded)
        if (Scene* scene = handle.Result().scene()) Scenes().Unload(*scene);
    handle.Release();
    op->Complete(AsyncOperationStatus::Succeeded);
    return AsyncOperationHandle(op);
}

}  // namespace Engine
