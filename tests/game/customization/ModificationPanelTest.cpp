// The garage's performance panel over the shipped kestrel: stages from the equipped one upwards.
#include "game/customization/ModificationPanel.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/customization/Cart.h"
#include "game/economy/PriceProvider.h"
#include "tests/game/customization/GarageWorld.h"

using Kalvo::Model::Customization::SHashSelector;
using Kalvo::Utils::SHash;
using Kalvo::View::Customization::ModificationPanel;

namespace {

// A small scene with the panel, its two step buttons and three level views. The views are listed
// from stage 0, while the object names count from 1: "Stage1" belongs to stage index 0 and
// "Stage3" to index 2.
const char* kPanel = R"({ "objects": [
  { "id": 1, "name": "Performance", "active": true, "components": [ { "type": "ModificationPanel", "fields": {
      "_stageButtonL": {"ref": 2, "component": "Button"}, "_stageButtonR": {"ref": 3, "component": "Button"},
      "_levelViews": [{"ref": 4, "component": "PerformanceLevelView"}, {"ref": 5, "component": "PerformanceLevelView"},
                      {"ref": 6, "component": "PerformanceLevelView"}] } } ], "children": [2, 3, 4, 5, 6] },
  { "id": 2, "name": "Left", "components": [ { "type": "Button" } ] },
  { "id": 3, "name": "Right", "components": [ { "type": "Button" } ] },
  { "id": 4, "name": "Stage1", "components": [ { "type": "PerformanceLevelView" } ] },
  { "id": 5, "name": "Stage2", "components": [ { "type": "PerformanceLevelView" } ] },
  { "id": 6, "name": "Stage3", "components": [ { "type": "PerformanceLevelView" } ] }
] })";

class ModificationPanelTest : public KalvoTest::GarageWorld {
protected:
    // Reads the child's own active flag. Usable only after a test has loaded the scene and set
    // `panel`, and only with names that exist in kPanel.
    bool Shown(const char* child) const { return panel->transform().Find(child)->gameObject().activeSelf(); }
    ModificationPanel* panel = nullptr;
};

}  // namespace

// "perf_stage1" is the second entry of the list, so its index is 1 and that is the lowest stage
// the player can select.
TEST_F(ModificationPanelTest, WithTheSecondOfThreeStagesEquippedOnlyHigherStagesCanBeChosen) {
    auto& car = Story().Car();
    car.AddItem(SHash("performance"), SHash("perf_stage1"));
    car.EquipItem(SHash("performance"), SHash("perf_stage1"));
    Engine::Scenes().LoadFromJson("Panel", kPanel);
    panel = Engine::GameObject::Find("Performance")->GetComponent<ModificationPanel>();
    std::vector<std::string> raised;
    // Connected before Setup, so anything raised while the panel is being filled would be recorded
    // too. The single entry expected after the first step shows that Setup announces nothing here.
    auto c = panel->OnItemSelected.Connect([&](SHash, SHash item) { raised.push_back(item.ToString()); });
    const std::vector<SHashSelector> stages{{SHash("performance"), SHash("perf_stock")},
                                            {SHash("performance"), SHash("perf_stage1")},
                                            {SHash("performance"), SHash("perf_stage2")}};
    // The cart is given its own filter because the one set by the fixture does not offer
    // performance stages. The car must already have its stage equipped, as the panel starts from
    // it.
    Kalvo::Model::Customization::Cart cart({SHash("perf_only"), stages}, Await(assets->LoadAsync<Kalvo::Model::DB::PriceProvider>()), car);
    Await(panel->Setup(cart));
    EXPECT_EQ(panel->SelectedStage(), 1);
    EXPECT_FALSE(Shown("Left"));
    EXPECT_TRUE(Shown("Right"));
    // Index 1 is selected, so the second level view is shown and the first is not.
    EXPECT_TRUE(Shown("Stage2"));
    EXPECT_FALSE(Shown("Stage1"));
    panel->StepRight();
    EXPECT_EQ(raised, std::vector<std::string>{"perf_stage2"});
    EXPECT_FALSE(Shown("Right"));
    EXPECT_TRUE(Shown("Left"));
    EXPECT_TRUE(Shown("Stage3"));
    // Four steps give only two events. The selection goes 1 to 2, stays at 2, returns to 1 and
    // stays at 1; a step refused at either end raises nothing.
    panel->StepRight();  // no stage beyond the last
    panel->StepLeft();
    panel->StepLeft();   // none below the equipped one
    EXPECT_EQ(raised, (std::vector<std::string>{"perf_stage2", "perf_stage1"}));
    EXPECT_EQ(panel->SelectedStage(), 1);
    EXPECT_FALSE(Shown("Left"));
}

// The car starts with no performance category at all, and asking such a category for its equipped
// item would throw. Setup therefore has to add the first stage as well as equip it, after which
// the selection is index 0.
TEST_F(ModificationPanelTest, WithoutAnEquippedStageTheFirstIsOwnedAndEquipped) {
    Engine::Scenes().LoadFromJson("Panel", kPanel);
    panel = Engine::GameObject::Find("Performance")->GetComponent<ModificationPanel>();
    auto& car = Story().Car();
    Kalvo::Model::Customization::Cart cart({SHash("perf_only"), {{SHash("performance"), SHash("perf_stock")},
                                                                 {SHash("performance"), SHash("perf_stage1")}}},
                                           Await(assets->LoadAsync<Kalvo::Model::DB::PriceProvider>()), car);
    Await(panel->Setup(cart));
    EXPECT_EQ(car.GetEquippedItem(SHash("performance")), SHash("perf_stock"));
    EXPECT_EQ(panel->SelectedStage(), 0);
}
