// The garage as the story and the in-game menu open it: the shipped garage scene and its stand,
// loaded by the scene loader behind the start scene's black screen, on the game screen of a
// running story. The visit completes the story's command, the player's car comes back into the
// story scene, and the menu's visit returns to the line that waited.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/async/FireAndForget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/customization/GarageManager.h"
#include "game/persistence/StoryProfileSnapshot.h"
#include "game/ui/UiTypes.h"
#include "game/vehicles/CarDummyController.h"
#include "tests/game/customization/ScreenReading.h"
#include "tests/game/flow/GameplayWorld.h"

namespace {

using Kalvo::Utils::SHash;


class GarageVisitTest : public KalvoTest::GameplayWorld {
protected:
    GarageVisitTest() {
        Kalvo::View::RegisterUiTypes();
        Engine::Scenes().LoadFromJson("Start", KalvoTest::kStartBlackScreen);
        loader->_garage = Kalvo::SceneField("Assets/Scenes/Special/Garage.scene");
        ChooseCar(KalvoTest::ReadText(KALVO_SOURCE_DIR "/content/Catalog/story/default-profile.json"));
    }

    // The player has chosen the kestrel: the story profile the flow restores says so.
    void ChooseCar(const std::string& profileJson) {
        std::filesystem::remove(files->GetFile(EType::ProfileStory).FullName());
        files->SetDefaultProfile(profileJson);
        restore->RestoreStoryProfile();
        Story().Car().SetOwner(SHash("kestrel"));
        Run(1);
        files->Flush();
    }

    static Kalvo::Controller::GarageManager* Garage() {
        Engine::GameObject* root = Engine::GameObject::Find("GarageRoot");
        return root && root->activeInHierarchy() ? root->GetComponent<Kalvo::Controller::GarageManager>() : nullptr;
    }
    // Frames until the garage shows the player's car (or 20 s of game time went by).
    void RunUntilGarageShown() {
        const float end = Engine::Time::time() + 20;
        while (!(Garage() && Garage()->carSetup()) && Engine::Time::time() < end) frontEnd->RunFrame();
        ASSERT_TRUE(Garage() && Garage()->carSetup());
        RunSeconds(0.5f);  // the black screen fades out
    }
    template <class F>
    void RunUntil(F done, float seconds = 20) {
        const float end = Engine::Time::time() + seconds;
        while (!done() && Engine::Time::time() < end) frontEnd->RunFrame();
    }
    // Presses the button labelled `label` where the screen shows it, as a player would.
    void Press(const std::string& label) {
        if (!KalvoTest::PressLabelled(*frontEnd, label)) ADD_FAILURE() << "no button " << label;
    }
    static std::string ScreenText() { return KalvoTest::ScreenText(); }
    static Engine::GameObject* PlayerCar() {
        auto* dummy = Engine::GameObject::Find("CarsRoot/PlayerCar");
        return dummy ? dummy->GetComponent<Kalvo::Controller::CarDummyController>()->Car() : nullptr;
    }
    static Engine::Color Paint(Engine::GameObject& car) {
        return car.transform().Find("Body")->gameObject().GetComponent<Engine::MeshRenderer>()->materials[0].color;
    }
};

const std::string kGarageCommand = "CustomizationCommand [gf_ep1_tuneup] ()";

// The story's scene shows the player's car; the story's garage line opens the real garage; Done
// completes the line's task, the story goes on, the new paint is saved in the story profile and
// the story scene gets the repainted car.
TEST_F(GarageVisitTest, TheStorysGarageLineWaitsForTheVisitAndItsResultIsSavedAndShownInTheScene) {
    auto flow = MakeFlow("garage");
    auto play = Play(*flow);
    RunUntilStarted(2);
    ASSERT_TRUE(PlayerCar()) << "the scene's car place is empty";
    EXPECT_EQ(PlayerCar()->name(), "kestrel");
    Engine::Ref<Engine::GameObject> before(PlayerCar());
    const Engine::Color factory = Paint(*before);
    TapContinue();
    RunUntilStarted(3);
    ASSERT_EQ(started.back(), kGarageCommand);
    RunUntilGarageShown();
    EXPECT_FALSE(Shown("Stage")) << "the game screen stays up over the garage";
    EXPECT_EQ(ScreenText().find("|Back|"), std::string::npos) << "the story's visit offers back";
    Press("Paint");
    Press("Previous");  // the last colour, redline
    RunSeconds(2);
    EXPECT_EQ(started.size(), 3u) << "the story went on during the visit";
    Press("Done");
    RunUntilStarted(4);
    EXPECT_EQ(started.back(), "DialogCommand [After the garage.] (hero,smile)");
    EXPECT_EQ(Engine::Scenes().FindScene("Garage"), nullptr);
    EXPECT_EQ(Engine::Scenes().FindScene("garage_stand_env"), nullptr);
    EXPECT_EQ(Engine::Scenes().ActiveScene().name(), "garage_env");
    if (auto* files = Kalvo::Managers::Manager::Files()) files->Flush();
    const auto saved = Read<Kalvo::Model::StoryProfileSnapshot>(EType::ProfileStory);
    const auto& colors = saved.icar.cats.at(2);
    EXPECT_EQ(colors.hash, SHash("colors"));
    EXPECT_EQ(colors.eqpd, SHash("paint_redline"));
    ASSERT_TRUE(PlayerCar());
    EXPECT_FALSE(before) << "the car before the visit is still there";
    EXPECT_TRUE(PlayerCar()->activeInHierarchy());
    EXPECT_NEAR(Paint(*PlayerCar()).r, 0.784f, 1e-3f);
    EXPECT_GT(std::abs(Paint(*PlayerCar()).g - factory.g), 0.2f);
}

// The menu's garage opens over a line that waits; Back returns to that same line, which then goes on.
TEST_F(GarageVisitTest, TheMenusGarageReturnsToTheLineThatWaited) {
    auto flow = MakeFlow("garage");
    auto play = Play(*flow);
    RunUntilStarted(2);
    RunSeconds(2.5f);
    Tap("Stage/GameMenu/Open");
    RunSeconds(1);
    Tap("Stage/GameMenu/Entries/Garage");
    RunUntilGarageShown();
    EXPECT_FALSE(Shown("Stage"));
    ASSERT_NE(ScreenText().find("|Back|"), std::string::npos) << ScreenText();
    Press("Back");
    RunUntil([] { return Shown("Stage") && !Garage(); });
    RunSeconds(1);
    EXPECT_EQ(Engine::Scenes().FindScene("Garage"), nullptr);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_NE(ScreenText().find("Before the garage."), std::string::npos) << ScreenText();
    TapContinue();
    RunUntilStarted(3);
    EXPECT_EQ(started.back(), kGarageCommand);
}

// A garage whose set-up fails (its filter offers a category the car inventory lacks) leaves, and
// the story's line fails on the game screen, which shows the error instead of waiting forever.
TEST_F(GarageVisitTest, AGarageThatCannotBeSetUpLeavesAndTheGameScreenShowsTheError) {
    auto profile = nlohmann::json::parse(KalvoTest::ReadText(KALVO_SOURCE_DIR "/content/Catalog/story/default-profile.json"));
    auto& cats = profile["icar"]["cats"];
    const auto before = cats.size();
    for (auto it = cats.begin(); it != cats.end(); ++it)
        if ((*it)["hash"]["_str"] == "exhaust") {
            cats.erase(it);
            break;
        }
    ASSERT_EQ(cats.size(), before - 1);
    ChooseCar(profile.dump());
    Engine::ScopedLogCapture log;
    auto flow = MakeFlow("garage");
    auto play = Play(*flow);
    RunUntilStarted(2);
    TapContinue();
    RunUntilStarted(3);
    RunUntil([] { return Shown("Stage/Popups/GenericError"); });
    EXPECT_TRUE(Shown("Stage/Popups/GenericError"));
    EXPECT_EQ(Engine::Scenes().FindScene("Garage"), nullptr);
    EXPECT_EQ(Engine::Scenes().FindScene("garage_stand_env"), nullptr);
    EXPECT_EQ(LinesWith(log, "no category 'exhaust' found").size(), 1u);
}

// A player who leaves while the story's garage still comes up (before its line asks for the visit)
// does not take the scene down under the loading: the line ends once it asks, and the story goes
// on over the game screen.
TEST_F(GarageVisitTest, LeavingWhileTheGarageStillComesUpEndsTheLineOnceItAsks) {
    Engine::ScopedLogCapture log;
    auto flow = MakeFlow("garage");
    auto play = Play(*flow);
    RunUntilStarted(2);
    TapContinue();
    RunUntilStarted(3);
    RunUntil([] { return Garage() != nullptr; });
    ASSERT_TRUE(Garage());
    ASSERT_TRUE(LinesWith(log, "executing async").empty()) << "the line asked before the scene was up";
    Engine::FireAndForget(Garage()->BackClicked(), "leaving early");
    RunUntilStarted(4);
    RunSeconds(1);
    EXPECT_EQ(started.back(), "DialogCommand [After the garage.] (hero,smile)");
    EXPECT_EQ(Engine::Scenes().FindScene("Garage"), nullptr);
    EXPECT_TRUE(Shown("Stage"));
    for (const auto& line : LinesWith(log, "Command Exception")) ADD_FAILURE() << line;
}

}  // namespace
