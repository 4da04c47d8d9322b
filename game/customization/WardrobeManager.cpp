/*
 * Runs one wardrobe visit from scene start to unload. Start launches SetupAsync, which builds the
 * cart, dresses the hero and then connects the screen's events; the handlers change the cart, the
 * person state and the inventory. The set-up, the player's exit and the story's ExecuteAsync can
 * come in different orders, so _taskDone, _setupError, _exited, _asked and _leaveWhenAsked record
 * what has happened and decide who unloads the scene. Play and back leave through ExitScene, a
 * failed set-up through SetupFailed.
 */
#include "game/customization/WardrobeManager.h"

#include "engine/async/FireAndForget.h"
#include "engine/core/ExceptionText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/customization/Inventory.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/customization/WardrobeUI.h"
#include "game/economy/PriceProvider.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/localization/FormatText.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/PersonState.h"
#include "game/persistence/ProfileManager.h"
#include "game/persons/PersonManager.h"

namespace Kalvo::Controller {

using Model::Customization::SHashSelector;
using Utils::SHash;

namespace {

// The hair sprite of a type and a colour: "bob" + "black" -> "bob_black".
SHash HairSprite(const SHash& type, const SHash& color) { return SHash(type.ToString() + "_" + color.ToString()); }

Engine::Task<> UnloadWardrobe() {
    if (auto* scenes = Managers::Manager::Scene()) co_await scenes->UnloadSpecial(ESpecialScenes::Wardrobe);
}

// The error is taken by value, so the coroutine frame keeps it alive once the component holding
// _setupError is gone. Rethrowing after the unload means the command fails only when the scene is
// down.
Engine::Task<> UnloadThenRethrow(std::exception_ptr error) {
    co_await UnloadWardrobe();
    std::rethrow_exception(error);
}

Engine::Task<> UnloadThenFail(Engine::TaskCompletionSource<bool> done, std::exception_ptr error) {
    co_await UnloadWardrobe();
    done.TrySetException(error);
}

// An empty source means nobody awaits the visit, so only the unload happens. Otherwise the result
// is set last, and the story resumes after the scene has gone.
Engine::Task<> UnloadThenComplete(std::optional<Engine::TaskCompletionSource<bool>> done) {
    co_await UnloadWardrobe();
    if (!done) co_return;
    CLog::Info("async execution completed", "green");
    done->TrySetResult(true);
}

// Holds its own copy of the source, so the wait survives the reset of _taskDone and the end of the
// component.
Engine::Task<> WaitForVisit(Engine::TaskCompletionSource<bool> done) { co_await done.Task(); }

Engine::Task<> Left() { co_return; }

}  // namespace

Model::Customization::Inventory& WardrobeManager::Inventory() { return Managers::Manager::Profile()->Story().Person(); }
SHash WardrobeManager::HashPlayer() { return Inventory().GetOwner(); }
Model::PersonState& WardrobeManager::State() const { return Managers::Manager::Person()->GetState(HashPlayer()); }

void WardrobeManager::Start() {
    Engine::FireAndForget(SetupAsync(), "wardrobe set-up");
    if (auto* analytics = Managers::Manager::Analytics()) analytics->Checkpoint("onboarding_firstentrancetowardrobe");
}

Engine::Task<> WardrobeManager::ExecuteAsync(Engine::CancellationToken) {
    CLog::Info("executing async", "green");
    // Set ahead of the branches because ExitScene reads it: once the command has asked, an exit
    // may unload the scene itself.
    _asked = true;
    // What the command awaits runs outside this component (the coroutines below are free): the
    // unload destroys the component, and with it every task of its own.
    if (_setupError) return UnloadThenRethrow(_setupError);
    if (_leaveWhenAsked) return UnloadWardrobe();  // the player left while the scene still came up
    // ExitScene has already started the unload in this case, so the command gets a finished task.
    if (_exited) return Left();
    _taskDone.emplace();
    return WaitForVisit(*_taskDone);
}

Engine::Task<> WardrobeManager::SetupAsync() {
    // The scene may unload while an asset loads: every resumption checks the manager still lives.
    Engine::Ref<WardrobeManager> self(this);
    // Read before the first co_await, so a change of ActiveFilter during loading cannot alter how
    // this visit ends.
    _storyVisit = Model::DB::ViewFilterProvider::ActiveFilter.IsValid();
    try {
        auto* assets = Managers::Manager::AssetLocator();
        auto filters = co_await assets->LoadAsync<Model::DB::ViewFilterProvider>();
        if (!self) co_return;
        if (!filters) throw Engine::InvalidOperationError("wardrobe: the view filters could not be loaded");
        Model::Customization::ViewFilter filter = filters->GetWardrobeFilter();
        _ui = Managers::Manager::ObjectLocator()->LocateUI<View::Customization::WardrobeUI>(true);
        // The screen stays hidden while prices and the hero load; Show follows once Setup has
        // received the cart.
        _ui->Hide();
        auto prices = co_await assets->LoadAsync<Model::DB::PriceProvider>();
        if (!self) co_return;
        _cart = std::make_unique<Model::Customization::Cart>(filter, prices, Inventory());
        auto& persons = *Managers::Manager::Person();
        if (!persons.IsCached(HashPlayer())) {
            co_await persons.FetchAsync(HashPlayer());
            if (!self) co_return;
        }
        // Must precede the loop: UpdatePersonAndCart redraws through the screen, and UpdatePerson
        // throws until InitPersonPanel has run in here.
        PreparePersonState();
        for (const SHash& category : filter.GetCategories()) {
            // A category the inventory lacks is a set-up error: GetEquippedItem throws.
            const SHash equipped = Inventory().GetEquippedItem(category);
            // Starts each category on the equipped item if the filter offers it, else on the
            // filter's first. With items [long, bob], an equipped bob stays selected, while an
            // equipped item outside the list gives long.
            UpdatePersonAndCart(category, equipped.IsValid() && filter.HasItem(category, equipped)
                                              ? equipped
                                              : filter.GetFirstItem(category));
        }
        // The handlers use _cart and the person state, so they are connected only when both are
        // ready.
        Subscribe();
        _ui->Setup(*_cart);
        _ui->Show();
        _ui->UpdatePerson();
    } catch (...) {
        // With the component gone the error is dropped, since SetupFailed would write to destroyed
        // members.
        if (self) SetupFailed(std::current_exception());
    }
}

// Handlers that await something are started with FireAndForget, because the event that calls them
// does not wait for a task.
void WardrobeManager::Subscribe() {
    auto& ui = *_ui;
    _screenEvents.push_back(ui.OnItemSelected.Connect([this](SHash c, SHash i) { SomeItemSelected(c, i); }));
    _screenEvents.push_back(ui.OnItemBought.Connect([this](SHashSelector s) { Engine::FireAndForget(ItemBought(s), "wardrobe buy"); }));
    _screenEvents.push_back(ui.OnAllItemsBought.Connect(
        [this](std::vector<SHashSelector> s) { Engine::FireAndForget(AllItemsBought(std::move(s)), "wardrobe buy all"); }));
    _screenEvents.push_back(ui.OnPlayClicked.Connect([this] { Engine::FireAndForget(PlayClicked(), "wardrobe play"); }));
    _screenEvents.push_back(ui.OnBackClicked.Connect([this] { Engine::FireAndForget(BackClicked(), "wardrobe back"); }));
    _screenEvents.push_back(ui.OnStoreClicked.Connect([] {
        auto open = []() -> Engine::Task<> { co_await Managers::Manager::Scene()->LoadSpecialAsync(ESpecialScenes::Store); };
        Engine::FireAndForget(open(), "opening the store");
    }));
}

void WardrobeManager::SetupFailed(std::exception_ptr error) {
    CLog::Error("wardrobe: the set-up failed: " + Engine::ExceptionText(error));
    // The scene would hide the game (and its error popup) for ever: it leaves, and the story's
    // command fails with the error, which the gameplay flow reports as any failed command.
    _setupError = error;
    // Makes a later ExitScene return at once, so the scene is not unloaded a second time.
    _exited = true;
    if (_taskDone) {
        // Copied out of the member because the unload destroys this component while the free
        // coroutine still has to fail the command.
        auto done = *_taskDone;
        _taskDone.reset();
        Engine::FireAndForget(UnloadThenFail(done, error), "leaving the wardrobe");
    } else if (!_storyVisit) {
        // Opened from the menu: nobody awaits the visit.
        Engine::FireAndForget(UnloadWardrobe(), "leaving the wardrobe");
    }
    // A story visit whose command has not asked yet: ExecuteAsync leaves and fails.
}

// The entry emotion and mask flag are saved before they are cleared; ExitScene needs them to give
// the hero back as the visit found it.
void WardrobeManager::PreparePersonState() {
    ResetState();
    Model::PersonState& state = State();
    _entryFaceHash = state.GetEmotionHash();
    _entryIsBust = state.IsMasked;
    state.ChangeState(SHash::Face, SHash::None);
    state.IsMasked = false;
    _ui->InitPersonPanel(Managers::Manager::Person()->GetSharedState(HashPlayer()));
}

void WardrobeManager::ResetState() {
    Model::PersonState& state = State();
    auto& inventory = Inventory();
    for (const SHashSelector& s : inventory.GetEquippedItemAll()) {
        // Race is not written to the person state, and hair colour has no sprite of its own: it is
        // merged in when the hair type comes up, so equipped bob and black become one change of
        // Hair to bob_black.
        if (s.groupHash == SHash::Race || s.groupHash == SHash::HairColor) continue;
        if (s.groupHash == SHash::HairType)
            state.ChangeState(SHash::Hair, HairSprite(s.spriteHash, inventory.GetEquippedItem(SHash::HairColor)));
        else
            state.ChangeState(s.groupHash, s.spriteHash);
    }
}

void WardrobeManager::SomeItemSelected(const SHash& category, const SHash& item) {
    // A race returns before the cart and _selectedItem are touched; only the person manager hears
    // of it.
    if (category == SHash::Race) {
        Engine::FireAndForget(Managers::Manager::Person()->ChangeRaceAsync(item), "wardrobe race");
        return;
    }
    // Remembered so that AllItemsBought can refresh the view of this item when the payment fails.
    _selectedItem = {category, item};
    UpdatePersonAndCart(category, item);
}

// Hair type and colour share one sprite, so a change of either takes the other half from the cart:
// choosing red while bob is selected draws bob_red. A race, which arrives here only from the
// set-up, is recorded in the cart and leaves the person state alone.
void WardrobeManager::UpdatePersonAndCart(const SHash& category, const SHash& item) {
    _cart->SelectItem(category, item);
    if (category != SHash::Race) {
        Model::PersonState& state = State();
        if (category == SHash::HairType)
            state.ChangeState(SHash::Hair, HairSprite(item, _cart->GetSelectedOfCategory(SHash::HairColor)));
        else if (category == SHash::HairColor)
            state.ChangeState(SHash::Hair, HairSprite(_cart->GetSelectedOfCategory(SHash::HairType), item));
        else
            state.ChangeState(category, item);
    }
    if (_ui) _ui->UpdatePerson();
}

Engine::Task<> WardrobeManager::ItemBought(SHashSelector selector) {
    Engine::Ref<WardrobeManager> self(this);
    auto* ui = _ui;
    const int price = _cart->Price().GetPrice(selector);
    const bool paid = co_await Managers::Manager::Profile()->User().TrySpendCoinsAsync(price);
    if (!self) co_return;
    if (paid) {
        // The success popup is not awaited, so the item is added without waiting for it to close.
        // The panel for too few coins is awaited, so there the view refreshes afterwards.
        Engine::FireAndForget(ui->ShowSuccessfulPurchasePanel(), "purchase succeeded popup");
        Inventory().AddItem(selector);
        if (auto* analytics = Managers::Manager::Analytics()) analytics->PersonClothPurchase(selector.spriteHash.ToString());
    } else {
        co_await ui->ShowNotEnoughMoneyPanel({});
        if (!self) co_return;
    }
    ui->UpdateView(selector);
}

Engine::Task<> WardrobeManager::PlayClicked() {
    // Premium selections stop the exit here: nothing is equipped yet, and the visit goes on in
    // AllItemsBought if the player accepts the panel.
    const auto premium = _cart->GetSelectedPremiumItems();
    if (!premium.empty()) {
        const int total = _cart->GetSelectedPremiumItemsPrice();
        const auto* texts = Managers::Manager::UILocalization();
        // {0} takes the number of items and {1} their total: two items for 300 coins turn the
        // fallback text into "Buy all 2 premium items for 300?".
        const std::string format = texts ? texts->GetString(std::string_view("GARAGE_WHOLE-BUY_G-P-UP_TEXT"))
                                         : std::string("Buy all {0} premium items for {1}?");
        _ui->ShowPremiumSelectedPanel(premium,
                                      Localization::FormatText(format, {std::to_string(premium.size()), std::to_string(total)}));
        co_return;
    }
    EquipSelection();
    co_await ExitScene();
}

Engine::Task<> WardrobeManager::AllItemsBought(std::vector<SHashSelector> selectors) {
    Engine::Ref<WardrobeManager> self(this);
    auto* ui = _ui;
    const bool paid = co_await Managers::Manager::Profile()->User().TrySpendCoinsAsync(_cart->GetSelectedPremiumItemsPrice());
    if (!self) co_return;
    if (!paid) {
        co_await ui->ShowNotEnoughMoneyPanel({});
        // Until something other than a race has been tapped, _selectedItem is incomplete and there
        // is no item view to refresh.
        if (self && _selectedItem.IsComplete()) ui->UpdateView(_selectedItem);
        co_return;
    }
    for (const SHashSelector& s : selectors) {
        Inventory().AddItem(s);
        if (auto* analytics = Managers::Manager::Analytics()) analytics->PersonClothPurchase(s.spriteHash.ToString());
    }
    ui->UpdatePremiumView();
    EquipSelection();
    co_await ExitScene();
}

Engine::Task<> WardrobeManager::BackClicked() {
    // Has to come before ExitScene, which restores the entry face and may start the unload that
    // destroys this component.
    ResetState();
    co_await ExitScene();
}

void WardrobeManager::EquipSelection() {
    auto& inventory = Inventory();
    // Adding comes before equipping, so selections that were not owned yet are in the inventory
    // when they are equipped. Items AllItemsBought has just added pass through AddItem again.
    for (const SHashSelector& s : _cart->GetSelectedItemsAll()) {
        inventory.AddItem(s);
        inventory.EquipItem(s);
    }
}

// Not a coroutine itself: the body runs at the call, and the task it returns belongs to a free
// coroutine that uses no member, so it can finish after the component is destroyed. A second call
// gets a finished task.
Engine::Task<> WardrobeManager::ExitScene() {
    if (_exited) return Left();
    _exited = true;
    Model::PersonState& state = State();
    // The state comes from the person manager, not from this scene, so the values changed for the
    // visit are put back before leaving.
    state.IsMasked = _entryIsBust;
    state.ChangeState(SHash::Face, _entryFaceHash);
    // The story's command has not asked for the visit yet (its scene load is finishing): the
    // scene must not go while it still comes up, so the command takes it down when it asks.
    if (_storyVisit && !_asked) {
        _leaveWhenAsked = true;
        return Left();
    }
    std::optional<Engine::TaskCompletionSource<bool>> done;
    // The swap empties _taskDone and moves the source into the coroutine's keeping. If no command
    // has asked, done stays empty and the scene just unloads.
    done.swap(_taskDone);
    return UnloadThenComplete(std::move(done));
}

}  // namespace Kalvo::Controller
