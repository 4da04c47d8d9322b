#pragma once
// Controls the garage scene: builds the visit's cart from the view filter, shows the player car's
// model under itself and applies every selection to it at once, writes the car inventory when the
// player leaves through play, and completes the story's "garage" command when the scene unloads.
// Its events drive the garage camera.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SHash.h"
#include "game/customization/CarSetup.h"
#include "game/customization/Cart.h"
#include "game/customization/SHashSelector.h"
#include "game/story/IInkCommand.h"

namespace Kalvo::View::Customization {
class GarageUI;
}

namespace Kalvo::Controller {

class GarageManager final : public Engine::Component, public Model::Ink::IAsyncCommand {
public:
    Engine::Event<Engine::GameObject*> OnCarLoaded;
    Engine::Event<Utils::SHash> OnCategorySelected;
    Engine::Event<bool> OnZoomClicked;

    // Completes when the player has left the garage; fails with the set-up's error when the
    // garage could not be set up.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

    // The visit's set-up (started by Start): cart, equipped selections, the car model, the screen.
    Engine::Task<> SetupAsync();
    // A tap on an item: the cart selects it and the model shows it at once.
    void SomeItemSelected(const Utils::SHash& category, const Utils::SHash& item);
    void CategorySelected(const Utils::SHash& category) { OnCategorySelected(category); }
    void ZoomClicked(bool zoomed) { OnZoomClicked(zoomed); }
    // Pays one premium item's price in coins; on success adds it to the car inventory (a
    // performance stage is also equipped). The visit goes on either way.
    Engine::Task<> ItemBought(Model::Customization::SHashSelector selector);
    // Leaves with every selected item added to the car inventory and equipped; with premium
    // selections only once their total is paid in coins.
    Engine::Task<> PlayClicked();
    // Pays the premium selections' total; on success adds them, equips the selection and leaves.
    Engine::Task<> AllItemsBought(std::vector<Model::Customization::SHashSelector> selectors);
    // Leaves with the inventory unchanged.
    Engine::Task<> BackClicked() { return ExitScene(); }

    Model::Customization::CarSetup* carSetup() const { return _carSetup.get(); }
    Model::Customization::Cart* cart() const { return _cart.get(); }
    bool exited() const { return _exited; }
    View::Customization::GarageUI* ui() const { return _ui; }

    void Start() override;

private:
    // Unloads the garage, then completes the story's wait; with `resolveCar` the scene returned to
    // gets the car as now equipped. The task outlives this component.
    Engine::Task<> ExitScene(bool resolveCar = false);
    // Static: the manager goes with the scene this unloads.
    // With `error`, `done` fails with it (without `done` the task does). Ending the story's visit
    // (`storyVisitScene`: the garage's scene serial), the road car settles on the ground again.
    static Engine::Task<> Leave(std::optional<Engine::TaskCompletionSource<bool>> done, bool resolveCar,
                                std::exception_ptr error = nullptr, std::uint64_t storyVisitScene = 0);
    std::uint64_t SceneSerial() const;
    static Engine::Task<> LeaveLater(Engine::Ref<GarageManager> self);
    void EquipSelection();
    void SetupFailed(std::exception_ptr error);

    std::shared_ptr<const Model::DB::CarInfoAsset> _carAsset;
    std::unique_ptr<Model::Customization::CarSetup> _carSetup;
    std::unique_ptr<Model::Customization::Cart> _cart;
    std::optional<Engine::TaskCompletionSource<bool>> _taskDone;
    std::exception_ptr _setupError;
    Model::Customization::SHashSelector _selectedItem;
    View::Customization::GarageUI* _ui = nullptr;  // on the scene's screen: lives as long as this
    std::vector<Engine::Connection> _screenEvents;
    bool _exited = false;
    bool _asked = false;       // the command called ExecuteAsync
    // The player left while the scene still came up: the command takes it down when it asks.
    bool _leaveWhenAsked = false;
    bool _leaveResolvesCar = false;
};

}  // namespace Kalvo::Controller
