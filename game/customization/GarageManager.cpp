#include "game/customization/GarageManager.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/customization/GarageUI.h"
#include "game/localization/FormatText.h"
#include "game/localization/UILocalizationManager.h"
#include "game/customization/PlayerCarResolver.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/economy/PriceProvider.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Tags.h"
#include "game/persistence/ProfileManager.h"
#include "game/vehicles/RoadSticker.h"

namespace Kalvo::Controller {

using Model::Customization::SHashSelector;

namespace {

Model::Customization::Inventory& CarInventory() { return Managers::Manager::Profile()->Story().Car(); }

void ReportPurchase(const SHashSelector& s) {
    if (auto* analytics = Managers::Manager::Analytics())
        analytics->CarItemPurchase(s.groupHash.ToString(), s.spriteHash.ToString());
}

// The first ground contact in the loaded scenes, inactive objects included, but for the garage's
// own (its scene may still be around when nothing unloads it).
Controller::RoadSticker* FirstRoadStickerOutside(std::uint64_t garageScene) {
    for (Engine::Scene* scene : Engine::Scenes().Loaded()) {
        if (scene->serial() == garageScene) continue;
        for (Engine::GameObject* root : scene->RootObjects())
            if (auto* sticker = root->GetComponentInChildren<Controller::RoadSticker>(true)) return sticker;
    }
    return nullptr;
}

std::string NotEnoughCoins(int price) { return "Not enough coins: " + std::to_string(price) + " needed."; }

Engine::Task<> OpenStore() {
    if (auto* scenes = Managers::Manager::Scene()) co_await scenes->LoadSpecialAsync(ESpecialScenes::Store);
}

// The manager's own tasks end with it, and leaving the garage destroys it: what must outlive the
// scene (the story's wait, the unload, the car for the next scene) runs in these free tasks.
Engine::Task<> AwaitVisit(Engine::TaskCompletionSource<bool> done) { co_await done.Task(); }

Engine::Task<> Done() { co_return; }

}  // namespace

Engine::Task<> GarageManager::Leave(std::optional<Engine::TaskCompletionSource<bool>> done, bool resolveCar,
                                    std::exception_ptr error, std::uint64_t storyVisitScene) {
    // A failed visit leaves too: the game's screen, where the error is shown, is under the garage.
    if (auto* scenes = Managers::Manager::Scene()) co_await scenes->UnloadSpecial(ESpecialScenes::Garage);
    if (storyVisitScene && !error) {
        if (auto* sticker = FirstRoadStickerOutside(storyVisitScene)) sticker->SetEnabled(true);
    }
    if (error) {
        if (!done) std::rethrow_exception(error);
        done->TrySetException(error);
    } else if (done) {
        CLog::Info("async execution completed", "green");
        done->TrySetResult(true);
    }
    // The scene the player returns to gets a fresh model of the car as now equipped.
    if (resolveCar) co_await Model::Customization::PlayerCarResolver::InitAsync();
}

void GarageManager::Start() { Engine::FireAndForget(SetupAsync(), "garage set-up"); }

Engine::Task<> GarageManager::ExecuteAsync(Engine::CancellationToken) {
    CLog::Info("executing async", "green");
    _asked = true;
    if (_setupError) {
        // The scene is up now (the story asks once it has loaded): leave it, then fail.
        _exited = true;
        return Leave(std::nullopt, false, _setupError);
    }
    if (_leaveWhenAsked) return Leave(std::nullopt, _leaveResolvesCar, nullptr, SceneSerial());
    // A visit that already ended (no car to show) has nothing to wait for.
    if (_exited) return Done();
    _taskDone.emplace();
    return AwaitVisit(*_taskDone);
}

void GarageManager::SetupFailed(std::exception_ptr error) {
    // The story's command must not wait for a visit that cannot happen: it fails with the error,
    // and the flow reports it as any failed command.
    _setupError = error;
    if (_taskDone) {
        _exited = true;
        std::optional<Engine::TaskCompletionSource<bool>> done;
        done.swap(_taskDone);
        Engine::FireAndForget(Leave(std::move(done), false, error), "leaving the garage");
        return;
    }
    // Opened from the menu nobody waits: say so, and leave once the scene has settled.
    if (_ui) _ui->ShowNotice("The garage is closed for now.");
    Engine::FireAndForget(LeaveLater(Engine::Ref<GarageManager>(this)), "leaving the garage");
}

Engine::Task<> GarageManager::LeaveLater(Engine::Ref<GarageManager> self) {
    co_await Engine::Delay(1500);
    // The story may have asked meanwhile and left already.
    if (self && !self->_exited) co_await self->ExitScene();
}

Engine::Task<> GarageManager::SetupAsync() {
    // The scene may unload while an asset loads: every resumption checks the manager still lives.
    Engine::Ref<GarageManager> self(this);
    try {
        auto* assets = Managers::Manager::AssetLocator();
        auto filters = co_await assets->LoadAsync<Model::DB::ViewFilterProvider>();
        if (!self) co_return;
        if (!filters) throw Engine::InvalidOperationError("garage: the view filters could not be loaded");
        Model::Customization::ViewFilter filter = filters->GetGarageFilter();
        // The screen is optional: a garage without one (tests, headless tools) still sets up.
        auto* locator = Managers::Manager::ObjectLocator();
        if (locator && Engine::Scenes().FindWithTag(Const::Tags::UIRoot))
            _ui = locator->LocateUI<View::Customization::GarageUI>(false);
        auto prices = co_await assets->LoadAsync<Model::DB::PriceProvider>();
        if (!self) co_return;
        auto& inventory = CarInventory();
        _cart = std::make_unique<Model::Customization::Cart>(filter, prices, inventory);
        for (const Utils::SHash& cat : filter.GetCategories()) {
            // A category the inventory lacks is a set-up error (GetEquippedItem throws).
            const Utils::SHash equipped = inventory.GetEquippedItem(cat);
            if (equipped.IsValid() && filter.HasItem(cat, equipped)) _cart->SelectItem(cat, equipped);
        }
        const Utils::SHash car = inventory.GetOwner();
        if (!car.IsValid()) {
            // No car chosen yet: nothing to customize, so the visit says so briefly and ends.
            CLog::Error("garage: the car inventory has no owner");
            if (_ui) _ui->ShowNotice("You have no car yet.");
            co_await Engine::Delay(1500);
            if (self) co_await self->ExitScene();
            co_return;
        }
        auto carAsset = co_await assets->LoadAsync<Model::DB::CarInfoAsset>(car.ToString());
        if (!self) co_return;
        _carAsset = std::move(carAsset);
        if (!_carAsset) throw Engine::InvalidOperationError("garage: no car info for '" + car.ToString() + "'");
        _carSetup = std::make_unique<Model::Customization::CarSetup>(_carAsset, &transform());
        _carSetup->Setup(inventory.GetEquippedItemAll());
        // The cart's selection is what the model shows (a try-on of the first items included).
        _carSetup->Setup(_cart->GetSelectedItemsAll());
        OnCarLoaded(_carSetup->Car());
        if (_ui) {
            _screenEvents.push_back(_ui->OnItemSelected.Connect([this](Utils::SHash c, Utils::SHash i) { SomeItemSelected(c, i); }));
            _screenEvents.push_back(_ui->OnCategorySelected.Connect([this](Utils::SHash c) { CategorySelected(c); }));
            _screenEvents.push_back(_ui->OnZoomClicked.Connect([this](bool z) { ZoomClicked(z); }));
            _screenEvents.push_back(_ui->OnItemBought.Connect([this](SHashSelector s) { Engine::FireAndForget(ItemBought(s), "garage buy"); }));
            _screenEvents.push_back(_ui->OnAllItemsBought.Connect([this](std::vector<SHashSelector> s) {
                Engine::FireAndForget(AllItemsBought(std::move(s)), "garage buy all");
            }));
            _screenEvents.push_back(_ui->OnPlayClicked.Connect([this] { Engine::FireAndForget(PlayClicked(), "garage play"); }));
            _screenEvents.push_back(_ui->OnBackClicked.Connect([this] { Engine::FireAndForget(BackClicked(), "garage back"); }));
            _screenEvents.push_back(_ui->OnStoreClicked.Connect([] {
                Engine::FireAndForget(OpenStore(), "opening the store from the garage");
            }));
            _ui->Describe(_carAsset->Hash(), _carSetup->Applied());
            _ui->Setup(*_cart);
        } else {
            CategorySelected(_cart->FirstCategory());
        }
    } catch (...) {
        if (self) SetupFailed(std::current_exception());
    }
}

void GarageManager::SomeItemSelected(const Utils::SHash& category, const Utils::SHash& item) {
    _selectedItem = {category, item};
    if (_cart) _cart->SelectItem(category, item);
    if (_carSetup) {
        _carSetup->Setup(std::vector{_selectedItem});
        if (_ui) _ui->Describe(_carAsset->Hash(), _carSetup->Applied());
    }
}

Engine::Task<> GarageManager::ItemBought(SHashSelector selector) {
    if (!_cart) co_return;
    Engine::Ref<GarageManager> self(this);
    auto* ui = _ui;  // on the scene's screen: lives as long as this
    const int price = _cart->Price().HasItem(selector.spriteHash) ? _cart->Price().GetPrice(selector.spriteHash) : 0;
    const bool paid = co_await Managers::Manager::Profile()->User().TrySpendCoinsAsync(price);
    if (!self) co_return;
    if (paid) {
        if (ui) Engine::FireAndForget(ui->ShowSuccessfulPurchasePanel(), "purchase succeeded popup");
        auto& inventory = _cart->GetInventory();
        inventory.AddItem(selector);
        ReportPurchase(selector);
        // A performance stage works at once; other parts are worn once the player leaves with them.
        if (selector.groupHash == Utils::SHash::Performance) {
            inventory.EquipItem(selector);
            if (ui) ui->UpdatePerformanceView();
        }
    } else if (ui) {
        ui->ShowNotice(NotEnoughCoins(price));
        co_await ui->ShowNotEnoughMoneyPanel({});
        if (!self) co_return;
    }
    if (ui) ui->UpdateView(selector);
}

Engine::Task<> GarageManager::PlayClicked() {
    const auto premium = _cart ? _cart->GetSelectedPremiumItems() : std::vector<SHashSelector>{};
    if (premium.empty()) {
        EquipSelection();
        return ExitScene(true);
    }
    // Without a screen to ask, the premium selection is bought at once.
    if (!_ui) return AllItemsBought(premium);
    const int total = _cart->GetSelectedPremiumItemsPrice();
    const auto* texts = Managers::Manager::UILocalization();
    const std::string format = texts ? texts->GetString(std::string_view("GARAGE_WHOLE-BUY_G-P-UP_TEXT"))
                                     : std::string("Buy all {0} premium items for {1}?");
    _ui->ShowPremiumSelectedPanel(premium, Localization::FormatText(format, {std::to_string(premium.size()), std::to_string(total)}));
    return Done();
}

Engine::Task<> GarageManager::AllItemsBought(std::vector<SHashSelector> selectors) {
    Engine::Ref<GarageManager> self(this);
    auto* ui = _ui;
    const int total = _cart->GetSelectedPremiumItemsPrice();
    const bool paid = co_await Managers::Manager::Profile()->User().TrySpendCoinsAsync(total);
    if (!self) co_return;
    if (!paid) {
        if (ui) {
            ui->ShowNotice(NotEnoughCoins(total));
            co_await ui->ShowNotEnoughMoneyPanel({});
            if (self && _selectedItem.IsComplete()) ui->UpdateView(_selectedItem);
        }
        co_return;
    }
    for (const SHashSelector& s : selectors) {
        _cart->GetInventory().AddItem(s);
        ReportPurchase(s);
    }
    if (ui) ui->UpdatePremiumView();
    EquipSelection();
    co_await ExitScene(true);
}

void GarageManager::EquipSelection() {
    if (!_cart) return;
    auto& inventory = _cart->GetInventory();
    for (const SHashSelector& s : _cart->GetSelectedItemsAll()) {
        inventory.AddItem(s);
        inventory.EquipItem(s);
    }
}

Engine::Task<> GarageManager::ExitScene(bool resolveCar) {
    if (_exited) return Done();
    _exited = true;
    // The story's command has not asked for the visit yet (its scene load is finishing): the
    // scene must not go while it still comes up.
    // (Only the story's command sets a view filter.)
    if (Model::DB::ViewFilterProvider::ActiveFilter.IsValid() && !_asked) {
        _leaveWhenAsked = true;
        _leaveResolvesCar = resolveCar;
        return Done();
    }
    // Once the scene unloads this component is gone: the task source goes with the leaving task.
    std::optional<Engine::TaskCompletionSource<bool>> done;
    done.swap(_taskDone);
    const std::uint64_t storyVisit = done ? SceneSerial() : 0;
    return Leave(std::move(done), resolveCar, nullptr, storyVisit);
}

std::uint64_t GarageManager::SceneSerial() const {
    const Engine::Scene* scene = gameObject().scene();
    return scene ? scene->serial() : 0;
}

}  // namespace Kalvo::Controller
