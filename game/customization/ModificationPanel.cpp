#include "game/customization/ModificationPanel.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/core/Manager.h"
#include "game/customization/Cart.h"
#include "game/customization/Inventory.h"
#include "game/economy/CarInfoAsset.h"
#include "game/flow/AssetLocator.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::Customization {

using Utils::SHash;

void ModificationPanel::Fields(Engine::Visitor& v) {
    v("_buttonLeft", _buttonLeft)("_buttonRight", _buttonRight)("_levels", _levels)("_title", _title)("_stageName",
                                                                                                        _stageName);
}

void ModificationPanel::Awake() {
    if (_buttonRight)
        _presses.push_back(_buttonRight->onClick.Connect([this] {
            UISounds::Play("toggle_switch");
            StepRight();
        }));
    if (_buttonLeft)
        _presses.push_back(_buttonLeft->onClick.Connect([this] {
            UISounds::Play("toggle_switch");
            StepLeft();
        }));
}

Engine::Task<> ModificationPanel::Setup(Model::Customization::Cart& cart) {
    Engine::Ref<ModificationPanel> self(this);
    _inventory = &cart.GetInventory();
    const SHash owner = _inventory->GetOwner();
    auto asset = co_await Managers::Manager::AssetLocator()->LoadAsync<Model::DB::CarInfoAsset>(owner.ToString());
    if (!self) co_return;
    if (!asset) throw Engine::InvalidOperationError("modification panel: no car info for '" + owner.ToString() + "'");
    _perf.clear();
    for (const auto& item : asset->performance.items) _perf.push_back(item.Hash());
    _isSetup = true;
    _performanceItems = cart.GetItemsOfCategory(SHash::Performance);
    const SHash equipped = _inventory->GetEquippedItem(SHash::Performance);
    if (equipped.IsValid()) {
        _currentStage = _selectedStage = StageOf(equipped);
    } else {
        _currentStage = _selectedStage = 0;
        if (!_performanceItems.empty()) {
            auto& story = Managers::Manager::Profile()->Story().Car();
            story.AddItem(SHash::Performance, _performanceItems.front());
            story.EquipItem(SHash::Performance, _performanceItems.front());
        }
    }
    UpdateViews();
    if (isActiveAndEnabled()) RaiseSelected();
}

int ModificationPanel::StageOf(const SHash& item) const {
    const auto it = std::find(_performanceItems.begin(), _performanceItems.end(), item);
    return it == _performanceItems.end() ? 0 : static_cast<int>(it - _performanceItems.begin());
}

void ModificationPanel::UpdateView() {
    if (!_inventory) return;
    _currentStage = _selectedStage = StageOf(_inventory->GetEquippedItem(SHash::Performance));
    UpdateViews();
}

void ModificationPanel::UpdateViews() {
    const int count = static_cast<int>(_performanceItems.size());
    if (_buttonLeft) _buttonLeft->gameObject().SetActive(_currentStage < _selectedStage);
    if (_buttonRight) _buttonRight->gameObject().SetActive(_selectedStage + 1 < count);
    for (std::size_t i = 0; i < _levels.size(); ++i)
        if (_levels[i]) _levels[i]->SetActive(static_cast<int>(i) == _selectedStage);
}

void ModificationPanel::RaiseSelected() {
    // The stage index counts the filter's stages; the item is the car's stage of that index.
    if (_selectedStage < 0 || _selectedStage >= static_cast<int>(_perf.size())) return;
    if (_stageName) _stageName->SetText("Stage " + std::to_string(_selectedStage + 1));
    OnItemSelected(SHash::Performance, _perf[static_cast<std::size_t>(_selectedStage)]);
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
    if (_isSetup) RaiseSelected();
    if (_title)
        if (auto* texts = Managers::Manager::UILocalization()) _title->SetText(texts->GetString(std::string_view("GARAGE_PERFORM")));
}

}  // namespace Kalvo::View::Customization
