#include "game/customization/GarageManager.h"

#include "engine/scene/GameObject.h"
#include "game/core/CLog.h"

namespace Kalvo::Controller {

Engine::Task<> GarageManager::ExecuteAsync(Engine::CancellationToken) {
    CLog::Info("executing async", "green");
    _taskDone.emplace();
    // The component may be gone when the visit ends: only the copied source is touched after it.
    auto done = *_taskDone;
    co_await done.Task();
}

void GarageManager::ShowCar(std::shared_ptr<const Model::DB::CarInfoAsset> asset,
                            const std::vector<Model::Customization::SHashSelector>& equipped) {
    _carSetup = std::make_unique<Model::Customization::CarSetup>(std::move(asset), &transform());
    _carSetup->Setup(equipped);
    OnCarLoaded(_carSetup->Car());
}

void GarageManager::SomeItemSelected(const Utils::SHash& category, const Utils::SHash& item) {
    _selectedItem = {category, item};
    if (_cart) _cart->SelectItem(category, item);
    if (_carSetup) _carSetup->Setup(std::vector{_selectedItem});
}

}  // namespace Kalvo::Controller
