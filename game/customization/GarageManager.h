#pragma once
// Controls the garage scene: builds the visit's cart, shows the player car's model under itself
// and applies every selection to it at once, and completes the story's "garage" command when the
// player leaves. Its events drive the garage camera.
#include <memory>
#include <optional>

#include "engine/async/Event.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "game/core/SHash.h"
#include "game/customization/CarSetup.h"
#include "game/customization/Cart.h"
#include "game/customization/SHashSelector.h"
#include "game/story/IInkCommand.h"

namespace Kalvo::Controller {

class GarageManager final : public Engine::Component, public Model::Ink::IAsyncCommand {
public:
    Engine::Event<Engine::GameObject*> OnCarLoaded;
    Engine::Event<Utils::SHash> OnCategorySelected;
    Engine::Event<bool> OnZoomClicked;

    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

    // Builds the car model for `asset` under this manager and applies `equipped` (the set-up's
    // last steps, also what tests call directly).
    void ShowCar(std::shared_ptr<const Model::DB::CarInfoAsset> asset, const std::vector<Model::Customization::SHashSelector>& equipped);
    // A tap on an item: the cart selects it and the model shows it at once.
    void SomeItemSelected(const Utils::SHash& category, const Utils::SHash& item);
    Model::Customization::CarSetup* carSetup() const { return _carSetup.get(); }

private:
    std::unique_ptr<Model::Customization::CarSetup> _carSetup;
    std::unique_ptr<Model::Customization::Cart> _cart;
    std::optional<Engine::TaskCompletionSource<bool>> _taskDone;
    Model::Customization::SHashSelector _selectedItem;
};

}  // namespace Kalvo::Controller
