/*
 * Steps through a car's performance stages and reports the chosen one. Setup takes the stage list
 * from the cart and the equipped item from the inventory; the arrows then move the selection
 * between the equipped stage and the last one, and each move raises the event before the buttons
 * and artwork are refreshed. The panel itself equips a stage only when none is equipped;
 * UpdateView picks up later changes of the equipped item. A stage can be raised only after Setup
 * has loaded the car.
 */
#include "game/customization/ModificationPanel.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/core/Manager.h"
#include "game/customization/Cart.h"
#include "game/customization/Inventory.h"
#include "game/customization/PerformanceLevelView.h"
#include "game/economy/CarInfoAsset.h"
#include "game/flow/AssetLocator.h"
#include "game/localization/UILocalizationManager.h"

namespace Kalvo::View::Customization {

void ModificationPanel::Fields(Engine::Visitor& v) {
    v("_stageButtonR", _stageButtonR)("_stageButtonL", _stageButtonL)("_levelViews", _levelViews)("_labelTitle", _labelTitle);
}

void ModificationPanel::Awake() {
    if (_stageButtonR) _presses.push_back(_stageButtonR->onClick.Connect([this] { StepRight(); }));
    if (_stageButtonL) _presses.push_back(_stageButtonL->onClick.Connect([this] { StepLeft(); }));
}

Engine::Task<> ModificationPanel::Setup(const Model::Customization::Cart& cart) {
    _perfHash = Utils::SHash::Performance;
    // Kept as a bare pointer, so the inventory must stay alive for as long as the panel uses it.
    _inventory = &cart.GetInventory();
    const std::string car = _inventory->GetOwner().ToString();
    // During the first Setup isSetup is still false while this load is pending, so an OnEnable in
    // between raises nothing.
    _car = co_await Managers::Manager::AssetLocator()->LoadAsync<Model::DB::CarInfoAsset>(car);
    if (!_car) throw Engine::InvalidOperationError("ModificationPanel: no car info for '" + car + "'");
    isSetup = true;
    // The cart is a reference that is read again after the suspension; the caller must keep it
    // alive until the task completes.
    _performanceItems = cart.GetItemsOfCategory(_perfHash);
    const Utils::SHash equipped = _inventory->HasCategory(_perfHash) ? _inventory->GetEquippedItem(_perfHash) : Utils::SHash::None;
    if (equipped.IsValid()) {
        _currentStage = _selectedStage = IndexOfEquipped();
    } else {
        _currentStage = _selectedStage = 0;
        if (!_performanceItems.empty()) {
            _inventory->AddItem(_perfHash, _performanceItems.front());
            _inventory->EquipItem(_perfHash, _performanceItems.front());
        }
    }
    UpdateViews();
}

int ModificationPanel::IndexOfEquipped() const {
    const Utils::SHash equipped = _inventory->GetEquippedItem(_perfHash);
    const auto it = std::find(_performanceItems.begin(), _performanceItems.end(), equipped);
    // An equipped item that is not among the stages counts as stage 0.
    return it == _performanceItems.end() ? 0 : static_cast<int>(it - _performanceItems.begin());
}

void ModificationPanel::UpdateView() {
    if (!_inventory) return;
    // A stage that was selected but not equipped is dropped here.
    _currentStage = _selectedStage = IndexOfEquipped();
    UpdateViews();
}

void ModificationPanel::UpdateViews() {
    const int count = static_cast<int>(_performanceItems.size());
    // With four stages and stage 1 equipped, selecting 2 shows both arrows, selecting 3 hides the
    // right one and going back to 1 hides the left one.
    if (_stageButtonL) _stageButtonL->gameObject().SetActive(_currentStage < _selectedStage);
    if (_stageButtonR) _stageButtonR->gameObject().SetActive(_selectedStage + 1 < count);
    for (std::size_t i = 0; i < _levelViews.size(); ++i)
        if (_levelViews[i]) _levelViews[i]->gameObject().SetActive(static_cast<int>(i) == _selectedStage);
}

void ModificationPanel::RaiseSelected() {
    // The stage counts in the filter's items; the item comes from the car's group, authored in
    // the same order.
    const auto& items = _car->performance.items;
    // The bound is that of the car's own list, whose length may differ from the stage list's; a
    // stage beyond it raises nothing.
    if (_selectedStage < 0 || static_cast<std::size_t>(_selectedStage) >= items.size()) return;
    OnItemSelected(_perfHash, items[static_cast<std::size_t>(_selectedStage)].Hash());
}

void ModificationPanel::StepRight() {
    if (_selectedStage < static_cast<int>(_performanceItems.size()) - 1) {
        ++_selectedStage;
        RaiseSelected();
    }
    UpdateViews();
}

void ModificationPanel::StepLeft() {
    if (_currentStage < _selectedStage) {
        --_selectedStage;
        RaiseSelected();
    }
    UpdateViews();
}

void ModificationPanel::OnEnable() {
    // Each enabling after Setup reports the selected stage again, even if it has not changed.
    if (isSetup) RaiseSelected();
    if (_labelTitle)
        if (auto* texts = Managers::Manager::UILocalization()) _labelTitle->SetText(texts->GetString(std::string_view("GARAGE_PERFORM")));
}

}  // namespace Kalvo::View::Customization
