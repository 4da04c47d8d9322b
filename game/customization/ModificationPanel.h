#pragma once
// The garage's performance panel: the car's performance stages as a row of level views, with
// arrows to step up from the stage equipped (never below it). Each step raises the stage's item
// as the screen's item selection; buying it is the buy-now offer's job.
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::Model::Customization {
class Cart;
class Inventory;
}
namespace Kalvo::Model::DB {
class CarInfoAsset;
}

namespace Kalvo::View::Customization {

class ModificationPanel final : public UIPanel {
public:
    Engine::Event<Utils::SHash, Utils::SHash> OnItemSelected;  // category, item

    // Finds the stages of the cart's performance items and the equipped one (equipping the first
    // stage when none is); loads the owner's car info for the stage items it raises.
    Engine::Task<> Setup(Model::Customization::Cart& cart);
    using UIPanel::Setup;
    // The equipped stage again (after a purchase).
    void UpdateView();
    void StepRight();
    void StepLeft();

    int currentStage() const { return _currentStage; }
    int selectedStage() const { return _selectedStage; }
    bool isSetup() const { return _isSetup; }

    void Awake() override;
    void OnEnable() override;
    void Fields(Engine::Visitor& v) override;

private:
    void UpdateViews();
    int StageOf(const Utils::SHash& item) const;
    void RaiseSelected();

    Engine::Ref<Engine::Button> _buttonLeft, _buttonRight;
    std::vector<Engine::Ref<Engine::GameObject>> _levels;  // one view per stage, in stage order
    Engine::Ref<Engine::Text> _title, _stageName;
    Model::Customization::Inventory* _inventory = nullptr;
    std::vector<Utils::SHash> _performanceItems;  // the filter's stages
    std::vector<Utils::SHash> _perf;              // the car's performance group, same order
    int _currentStage = 0, _selectedStage = 0;
    bool _isSetup = false;
    std::vector<Engine::Connection> _presses;
};

}  // namespace Kalvo::View::Customization
