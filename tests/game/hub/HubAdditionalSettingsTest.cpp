/*
 * Checks the developer panel inside the hub settings: its quality buttons, its profile and quality
 * resets, and the button that opens it. Tests show the settings panel, open the developer panel
 * directly or through its button, press controls, then read the result from the quality level,
 * preferences, profile or scene objects. The quality buttons are made when the panel is shown, so
 * they are looked up afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GraphicsQuality.h"
#include "game/core/QualityDataProvider.h"
#include "game/hub/HubAdditionalSettingsPanel.h"
#include "game/hub/HubSettingsPanel.h"
#include "game/persistence/UserProfileSnapshot.h"
#include "tests/game/hub/HubScene.h"

using namespace Kalvo::View;
using Kalvo::Utils::GraphicsQuality;
using KalvoTest::HubScene;

namespace {

const char* kDeveloper = "Stage/Settings/DeveloperPanel";
const char* kQuality = "Stage/Settings/DeveloperPanel/Box/Quality";

class DeveloperPanel : public HubScene {
protected:
    // The active children of the quality root, in order.
    static std::vector<Engine::GameObject*> QualityButtons() {
        // The hidden template is a child of the same root, so inactive children are skipped;
        // otherwise it would be counted as a level.
        std::vector<Engine::GameObject*> out;
        auto& root = Object(kQuality).transform();
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (root.GetChild(i)->gameObject().activeSelf()) out.push_back(&root.GetChild(i)->gameObject());
        return out;
    }
};

TEST_F(DeveloperPanel, TheDeveloperPanelGivesOneTintedButtonPerQualityLevelThatStoresIt) {
    Panel<HubSettingsPanel>().Show();
    Panel<HubAdditionalSettingsPanel>().Show();
    Engine::MainLoop().RunFrames(1);
    const auto buttons = QualityButtons();
    ASSERT_EQ(buttons.size(), 2u);
    const auto& data = Kalvo::Model::DB::QualityDataProvider::Instance();
    // The buttons must come in this order, as each is compared by index: button 0 is Low, button 1
    // is High.
    const GraphicsQuality::ELevel levels[] = {GraphicsQuality::ELevel::Low, GraphicsQuality::ELevel::High};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* label = buttons[i]->GetComponentInChildren<Engine::Text>(true);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), GraphicsQuality::ToString(levels[i]));
        EXPECT_EQ(buttons[i]->GetComponent<Engine::Image>()->color, data.GetDataOfLevel(levels[i]).color);
    }
    // The template stays the one hidden original.
    EXPECT_FALSE(Object(std::string(kQuality) + "/Template").activeSelf());

    // High is pressed before Low, so the second press has to replace a stored level and cannot
    // pass on one that was already there.
    for (std::size_t i : {1u, 0u}) {
        buttons[i]->GetComponent<Engine::Button>()->Press();
        EXPECT_EQ(GraphicsQuality::Level(), levels[i]);
        EXPECT_EQ(Engine::Prefs::GetInt(GraphicsQuality::ValueKey, -1), static_cast<int>(levels[i]));
    }
    // Clearing is its own state: the level becomes None and does not fall back to Low or High.
    Press(std::string(kDeveloper) + "/Box/ClearQuality");
    EXPECT_EQ(GraphicsQuality::Level(), GraphicsQuality::ELevel::None);
}

TEST_F(DeveloperPanel, ResettingTheProfileReadsTheStoredOneBack) {
    Kalvo::Model::UserProfileSnapshot stored;
    // The whole snapshot is read first so that writing it back changes nothing but the coins. The
    // running profile is not told of the 77, so seeing it after the press proves the reset loaded
    // the file and did not keep memory or restore defaults.
    ASSERT_TRUE(files->TryRead(EType::ProfileUser, stored));
    stored.coins = 77;
    files->Write(stored, EType::ProfileUser);
    Panel<HubSettingsPanel>().Show();
    Panel<HubAdditionalSettingsPanel>().Show();
    Press(std::string(kDeveloper) + "/Box/ClearProfile");
    EXPECT_EQ(User().GetCoinsAsync().Result(), 77);
}

TEST_F(DeveloperPanel, TheDeveloperButtonStaysOffOnTheShippedScreenAndClosingRefreshesTheVersion) {
    auto& settings = Panel<HubSettingsPanel>();
    settings.Show();
    auto* developer = Object("Stage/Settings/Card/Developer").GetComponent<Engine::Button>();
    EXPECT_FALSE(developer->interactable);
    // Presses the disabled button on purpose: a press must do nothing while `interactable` is
    // false, which the still hidden panel confirms.
    developer->Press();
    Engine::MainLoop().RunFrames(1);
    EXPECT_FALSE(Object(kDeveloper).activeSelf());

    // Where the button is switched on, it opens the panel; its closing shows the new level's colour.
    developer->interactable = true;
    developer->Press();
    Engine::MainLoop().RunFrames(1);
    ASSERT_TRUE(Object(kDeveloper).activeSelf());
    // The last button is High, so the version text is compared with High's colour after closing.
    // The colour is read only then, as closing is what refreshes it.
    QualityButtons().back()->GetComponent<Engine::Button>()->Press();
    Press(std::string(kDeveloper) + "/Box/Close");
    EXPECT_FALSE(Object(kDeveloper).activeSelf());
    EXPECT_EQ(Object("Stage/Settings/Card/Version/Text").GetComponent<Engine::Text>()->color,
              Kalvo::Model::DB::QualityDataProvider::Instance().GetDataOfLevel(GraphicsQuality::ELevel::High).color);
    // Showing the settings again must undo the switch made by hand above and leave the developer
    // panel closed.
    settings.Show();
    EXPECT_FALSE(developer->interactable);
    EXPECT_FALSE(Object(kDeveloper).activeSelf());
}

}  // namespace
