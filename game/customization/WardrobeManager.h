#pragma once
// Controls the wardrobe scene: builds the visit's cart from the view filter, shows the hero on the
// wardrobe screen wearing every selection, charges coins for premium items, writes purchases and
// the chosen look into the person inventory, and unloads the scene when the player leaves. The
// story's "wardrobe" command awaits it; a visit whose set-up fails leaves the scene and fails the
// command with the error, so the story does not wait for ever.
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "game/core/SHash.h"
#include "game/customization/Cart.h"
#include "game/customization/SHashSelector.h"
#include "game/story/IInkCommand.h"

namespace Kalvo::Model {
class PersonState;
}
namespace Kalvo::Model::Customization {
class Inventory;
}
namespace Kalvo::View::Customization {
class WardrobeUI;
}

namespace Kalvo::Controller {

class WardrobeManager final : public Engine::Component, public Model::Ink::IAsyncCommand {
public:
    using SHashSelector = Model::Customization::SHashSelector;

    // Completes once the scene has unloaded after play or back; fails with the set-up's error.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

    // Started by Start: filter, screen, prices, cart, the hero's graphic and look, the handlers.
    Engine::Task<> SetupAsync();
    // A tap: a race changes the hero's artwork at once; anything else is tried on.
    void SomeItemSelected(const Utils::SHash& category, const Utils::SHash& item);
    // The buy-now panel: pays the item's price; on success the item is owned (not equipped).
    Engine::Task<> ItemBought(SHashSelector selector);
    // Asks to buy the premium selections first; without any, equips the look and leaves.
    Engine::Task<> PlayClicked();
    // The buy-all panel: pays their total; on success owns them, equips the look and leaves.
    Engine::Task<> AllItemsBought(std::vector<SHashSelector> selectors);
    // Leaves with the inventory unchanged, the hero in the equipped look.
    Engine::Task<> BackClicked();

    Model::Customization::Cart* cart() const { return _cart.get(); }
    View::Customization::WardrobeUI* ui() const { return _ui; }
    bool exited() const { return _exited; }

    void Start() override;

private:
    static Model::Customization::Inventory& Inventory();
    static Utils::SHash HashPlayer();
    Model::PersonState& State() const;
    void PreparePersonState();
    // The hero wears what the inventory has equipped again (try-ons dropped).
    void ResetState();
    void UpdatePersonAndCart(const Utils::SHash& category, const Utils::SHash& item);
    void EquipSelection();
    Engine::Task<> ExitScene();
    void SetupFailed(std::exception_ptr error);
    void Subscribe();

    std::unique_ptr<Model::Customization::Cart> _cart;
    View::Customization::WardrobeUI* _ui = nullptr;  // on the scene's screen: lives as long as this
    Utils::SHash _entryFaceHash;
    bool _entryIsBust = false;
    std::optional<Engine::TaskCompletionSource<bool>> _taskDone;
    std::exception_ptr _setupError;
    SHashSelector _selectedItem;
    std::vector<Engine::Connection> _screenEvents;
    bool _exited = false;
    bool _storyVisit = false;  // the story's command opened it (a filter is active)
    bool _asked = false;       // the command called ExecuteAsync
    bool _leaveWhenAsked = false;
};

}  // namespace Kalvo::Controller
