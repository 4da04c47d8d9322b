// The story's wardrobe visit through the gameplay flow on the content pack's screens: the scene
// loader opens the wardrobe behind the black screen, the player changes the hero's hair, Done
// returns to the story, and the next line's portrait wears the new look, saved with the profile.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/customization/CustomizationTypes.h"
#include "game/economy/StoreTypes.h"
#include "game/localization/LocalizationComponents.h"
#include "game/ui/UiTypes.h"
#include "tests/game/flow/GameplayWorld.h"
#include "tests/support/ScreenReader.h"

namespace {

class WardrobeVisitTest : public KalvoTest::GameplayWorld {
protected:
    WardrobeVisitTest() {
        Kalvo::Model::Customization::RegisterCustomizationTypes();
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::RegisterStoreTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        loader->_wardrobe = Kalvo::SceneField("Assets/Scenes/Story/Wardrobe.scene");
        Engine::Scenes().LoadFromJson("Start", KalvoTest::kStartBlackScreen);
    }
    bool Press(const std::string& label) {
        const auto button = KalvoTest::ButtonLabelled(label);
        if (!button) return false;
        frontEnd->InjectTap(*button);
        RunSeconds(0.8f);
        return true;
    }
    // The sprite of the hero's hair on the dialog screen's left portrait.
    static std::string PortraitHair() {
        auto* hair = Find("Stage/DialogPanels/Persons/LeftSlot/Left/Mask/hair");
        return hair && hair->activeSelf() ? hair->GetComponent<Engine::Image>()->sprite : std::string();
    }
};

}  // namespace

TEST_F(WardrobeVisitTest, TheStoryWaitsForTheWardrobeAndTheNextLineShowsTheLookChosenThere) {
    auto flow = MakeFlow("wardrobe");
    auto play = Play(*flow);
    RunUntilStarted(2);
    EXPECT_EQ(PortraitHair(), "Art/persons/hero-fair/hair/bob_black.png");
    TapContinue();
    RunUntilStarted(3);
    ASSERT_EQ(started.back(), "CustomizationCommand [wf_ep1_racenight] ()");
    const float end = Engine::Time::time() + 10;
    while (!Engine::GameObject::Find("WardrobeUIRoot") && Engine::Time::time() < end) Run(1);
    RunSeconds(1.5f);
    ASSERT_TRUE(Press("Hair colour"));
    ASSERT_TRUE(Press("Next"));  // copper, owned
    RunSeconds(3);
    EXPECT_EQ(started.size(), 3u) << "the story went on while the player was in the wardrobe";
    ASSERT_TRUE(Press("Done"));
    RunUntilStarted(4);
    EXPECT_EQ(started.back(), "DialogCommand [How do I look?] (hero,smile)");
    RunSeconds(1);
    EXPECT_EQ(PortraitHair(), "Art/persons/hero-fair/hair/bob_copper.png");
    EXPECT_EQ(Engine::GameObject::Find("WardrobeUIRoot"), nullptr);
    // Saved: the story profile on disk has the colour equipped.
    std::string saved;
    ASSERT_TRUE(files->TryReadText(Kalvo::Managers::FileManager::EType::ProfileStory, [&](std::string& json) { saved = json; }));
    EXPECT_NE(saved.find(R"("hash":{"_str":"hair_color"},"itms":[{"_str":"black"},{"_str":"copper"},{"_str":"blonde"}],"eqpd":{"_str":"copper"})"),
              std::string::npos)
        << saved;
    TapToTheEnd(play);
    Leave(*flow);
}
