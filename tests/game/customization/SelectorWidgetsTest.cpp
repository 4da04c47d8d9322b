// The customization screens' selector widgets on their own: the item stepper over a list of ids
// and the category strip built from the shipped button template.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/customization/CustomizationTypes.h"
#include "game/customization/HashButton.h"
#include "game/customization/PremiumView.h"
#include "game/customization/SelectorLR.h"
#include "game/customization/SelectorPanel.h"
#include "game/localization/LocalizationComponents.h"
#include "tests/engine/loop/EngineTest.h"

using Kalvo::Utils::SHash;
using Kalvo::View::Customization::SelectorLR;
using Kalvo::View::Customization::SelectorPanel;
using Selector = Kalvo::Model::Customization::SHashSelector;

namespace {

// A stepper with its arrows and name label, and a category strip from the shipped button template.
const char* kWidgets = R"({ "objects": [
  { "id": 1, "name": "Stepper", "active": true, "components": [ { "type": "SelectorLR", "fields": {
      "_buttonLeft": {"ref": 2, "component": "Button"}, "_buttonRight": {"ref": 3, "component": "Button"},
      "_label": {"ref": 4, "component": "Text"} } } ], "children": [2, 3, 4] },
  { "id": 2, "name": "Previous", "components": [ { "type": "Button" } ] },
  { "id": 3, "name": "Next", "components": [ { "type": "Button" } ] },
  { "id": 4, "name": "Name", "components": [ { "type": "Text" } ] },
  { "id": 5, "name": "Strip", "active": true, "components": [ { "type": "SelectorPanel", "fields": {
      "_buttonTemplate": "Assets/Prefabs/Customization/CategoryButton.prefab", "_hash": {"_str": "strip"} } } ] }
] })";

class SelectorWidgetsTest : public EngineTesting::EngineTest {
protected:
    SelectorWidgetsTest() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::Model::Customization::RegisterCustomizationTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        Engine::Scenes().LoadFromJson("Widgets", kWidgets);
        stepper = Engine::GameObject::Find("Stepper")->GetComponent<SelectorLR>();
        strip = Engine::GameObject::Find("Strip")->GetComponent<SelectorPanel>();
        clicks.push_back(stepper->OnButtonClick.Connect([this](SHash, SHash item) { stepped.push_back(item.ToString()); }));
        clicks.push_back(strip->OnButtonClick.Connect([this](SHash panel, SHash id) { picked.push_back(panel.ToString() + ":" + id.ToString()); }));
    }
    ~SelectorWidgetsTest() override { Engine::Resources::SetContentDir(""); }

    static std::vector<SHash> Ids(std::initializer_list<const char*> ids) {
        std::vector<SHash> out;
        for (const char* id : ids) out.emplace_back(id);
        return out;
    }
    bool Shown(const char* arrow) const { return stepper->transform().Find(arrow)->gameObject().activeSelf(); }
    static bool Premium(Kalvo::View::Customization::HashButton* b) {
        return b->gameObject().GetComponent<Kalvo::View::Customization::PremiumView>()->IsPremium();
    }

    SelectorLR* stepper = nullptr;
    SelectorPanel* strip = nullptr;
    std::vector<std::string> stepped, picked;
    std::vector<Engine::Connection> clicks;
};

}  // namespace

TEST_F(SelectorWidgetsTest, TheStepperWrapsAtBothEndsAndShowsItsArrowsOnlyForTwoItemsOrMore) {
    stepper->Setup(SHash("clothes"), Ids({"hoodie", "jacket", "suit"}));
    EXPECT_TRUE(Shown("Previous"));
    stepper->SetSelected(SHash("suit"));
    stepper->Step(true);   // past the last: the first
    stepper->Step(false);  // before the first: the last
    stepper->Step(false);
    EXPECT_EQ(stepped, (std::vector<std::string>{"hoodie", "suit", "jacket"}));
    EXPECT_EQ(stepper->Hash(), SHash("clothes"));
    // An invalid id stands for the first; an id not offered is an error naming it.
    stepper->SetSelected(SHash::None);
    EXPECT_EQ(stepper->CurrentIndex(), 0);
    try {
        stepper->SetSelected(SHash("dress"));
        ADD_FAILURE() << "no error";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "hash missing dress");
    }
    stepper->Setup(SHash("hair_type"), Ids({"bob"}));
    EXPECT_FALSE(Shown("Previous"));
    EXPECT_FALSE(Shown("Next"));
    EXPECT_THROW(stepper->Setup(SHash("hair_type"), {SHash::None}), Engine::ArgumentError);
}

TEST_F(SelectorWidgetsTest, TheStripMarksOnlyTheFirstButtonOfAnIdAndNeverMarksTheOpenCategoryPremium) {
    strip->Setup(Ids({"clothes", "hair_type", "clothes"}));
    const auto& b = strip->buttons();
    ASSERT_EQ(b.size(), 3u);
    strip->SetSelected(SHash("clothes"));
    EXPECT_TRUE(b[0]->IsVisuallySelected());
    EXPECT_FALSE(b[2]->IsVisuallySelected());
    // Premium selections in both categories: the open one shows no marker.
    strip->UpdatePremiumView({Selector(SHash("clothes"), SHash("suit")), Selector(SHash("hair_type"), SHash("pony"))});
    EXPECT_FALSE(Premium(b[0]));
    EXPECT_TRUE(Premium(b[1]));
    EXPECT_TRUE(Premium(b[2]));
    // A press selects and reports the strip's and the button's ids.
    b[1]->VirtualClick();
    EXPECT_TRUE(b[1]->IsVisuallySelected());
    EXPECT_FALSE(b[0]->IsVisuallySelected());
    EXPECT_EQ(picked, (std::vector<std::string>{"strip:hair_type"}));
    // Set up again, the strip holds only the new buttons.
    strip->Setup(Ids({"body"}));
    EXPECT_EQ(strip->buttons().size(), 1u);
}
