#pragma once
// The garage's performance panel: one stage at a time between a left and a right button, from
// the equipped stage upwards (stages below the equipped one cannot be chosen), each stage with its
// artwork. Reports the chosen stage's performance item.
#include <memory>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::Model::Customization {
class Cart;
class Inventory;
}  // namespace Kalvo::Model::Customization
namespace Kalvo::Model::DB {
class CarInfoAsset;
}

namespace Kalvo::View::Customization {

class PerformanceLevelView;

class ModificationPanel final : public UIPanel {
public:
    Engine::Event<Utils::SHash, Utils::SHash> OnItemSelected;  // "performance", item

    // Loads the car of the cart's inventory owner for its performance group; without an equipped
    // stage the first one is added to the car inventory and equipped.
    Engine::Task<> Setup(const Model::Customization::Cart& cart);
    using UIPanel::Setup;
    // Both stages follow the equipped item again.
    void UpdateView();
    void StepRight();
    void StepLeft();
    int CurrentStage() const { return _currentStage; }
    int SelectedStage() const { return _selectedStage; }
    bool IsSetup() const { return isSetup; }

    void Awake() override;
    void OnEnable() override;
    void Fields(Engine::Visitor& v) override;

private:
    int IndexOfEquipped() const;
    void UpdateViews();
    void RaiseSelected();

    Engine::Ref<Engine::Button> _stageButtonR, _stageButtonL;
    std::vector<Engine::Ref<PerformanceLevelView>> _levelViews;
    Engine::Ref<Engine::Text> _labelTitle;
    std::vector<Utils::SHash> _performanceItems;
    Utils::SHash _perfHash;
    Model::Customization::Inventory* _inventory = nullptr;
    int _currentStage = 0, _selectedStage = 0;
    std::shared_ptr<const Model::DB::CarInfoAsset> _car;  // its performance group is the stages' items
    bool isSetup = false;
    std::vector<Engine::Connection> _presses;
};

}  // namespace Kalvo::View::Customization
