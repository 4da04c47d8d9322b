/*
 * Loads a small screen from JSON and checks that its localized components keep up with the text
 * manager. The first frame lets them subscribe and show their texts; after that a test changes the
 * language and reads what the Text beside the component shows. Covered are texts with a fixed key,
 * a label whose key is completed later and a button that carries a language id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PresentationTypes.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/UILocalizationButton.h"
#include "game/localization/UILocalizationHashKey.h"
#include "game/localization/UILocalizationManager.h"
#include "game/localization/UILocalizationText.h"
#include "tests/engine/loop/EngineTest.h"

using Kalvo::Localization::UILocalizationButton;
using Kalvo::Localization::UILocalizationHashKey;
using Kalvo::Localization::UILocalizationText;
using Kalvo::Managers::UILocalizationManager;

namespace {

const char* kTextTable =
    "key,en,ru\n"
    "TITLE,Title,Заголовок\n"
    "PLAY,Play,Играть\n"
    "WHEEL_RIM_A,Rim A,Диск А\n";

// A screen with two localized texts, one labelled item button and a language button.
const char* kScreen = R"({ "objects": [
  { "id": 1, "name": "Title", "components": [ { "type": "Text" },
      { "type": "UILocalizationText", "fields": { "_key": {"_str": "TITLE"} } } ] },
  { "id": 2, "name": "Play", "components": [ { "type": "Text" },
      { "type": "UILocalizationText", "fields": { "_key": {"_str": "PLAY"} } } ] },
  { "id": 3, "name": "Rim", "components": [ { "type": "Text" },
      { "type": "UILocalizationHashKey", "fields": { "_key": {"_str": "wheel_"} } } ] },
  { "id": 4, "name": "Russian", "components": [
      { "type": "UILocalizationButton", "fields": { "_landID": "RU" } } ] }
] })";

class LocalizedScreen : public EngineTesting::EngineTest {
protected:
    // The order matters: the loader needs the registered types, and the components need a manager
    // with a language chosen by the time they start.
    void SetUp() override {
        Engine::RegisterPresentationTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        loc = std::make_unique<UILocalizationManager>(kTextTable);
        loc->ChangeLang("en");
        Engine::Scenes().LoadFromJson("Hub", kScreen);
        Frames(1);  // Start hooks subscribe and show the first texts
    }
    // As a member, loc would outlive the base TearDown; resetting it here ends the manager first.
    void TearDown() override {
        loc.reset();
        EngineTest::TearDown();
    }
    // Looks at root objects only, which is enough because the screen has no nested ones. An
    // unknown name throws, so callers need no null check.
    static Engine::GameObject& Object(const char* name) {
        for (Engine::GameObject* go : Engine::Scenes().FindScene("Hub")->RootObjects())
            if (go->name() == name) return *go;
        throw std::runtime_error(std::string("no object ") + name);
    }
    static std::string Shown(const char* name) { return Object(name).GetComponent<Engine::Text>()->text(); }

    std::unique_ptr<UILocalizationManager> loc;
};

TEST_F(LocalizedScreen, TextsShowTheirKeyAndFollowEveryLanguageChange) {
    EXPECT_EQ(Shown("Title"), "Title");
    EXPECT_EQ(Shown("Play"), "Play");
    loc->ChangeLang("ru");
    EXPECT_EQ(Shown("Title"), "Заголовок");
    EXPECT_EQ(Shown("Play"), "Играть");
    Object("Title").GetComponent<UILocalizationText>()->SetText("score 12");  // written directly
    EXPECT_EQ(Shown("Title"), "score 12");
}

TEST_F(LocalizedScreen, ADestroyedTextIsNotUpdatedByALaterChange) {
    Engine::Destroy(Object("Play"));
    // The frame lets the destruction finish before the change. A subscription left behind would
    // then act on a component that is gone.
    Frames(1);
    loc->ChangeLang("ru");
    EXPECT_EQ(Shown("Title"), "Заголовок");
}

TEST_F(LocalizedScreen, ALabelledButtonShowsNothingUntilItsItemIdIsSetThenFollowsTheLanguage) {
    // The key is still the bare wheel_, which the table lacks, and the label stays empty instead
    // of showing the missing-key marker.
    EXPECT_EQ(Shown("Rim"), "");
    auto* label = Object("Rim").GetComponent<UILocalizationHashKey>();
    label->SetHashKey(Kalvo::Utils::SHash("rim_a"));
    // The component's own key serves as a prefix: wheel_ followed by rim_a, upper-cased, is the
    // table's WHEEL_RIM_A.
    EXPECT_EQ(label->Key(), Kalvo::Utils::SHash("WHEEL_RIM_A"));
    EXPECT_EQ(Shown("Rim"), "Rim A");
    loc->ChangeLang("ru");
    EXPECT_EQ(Shown("Rim"), "Диск А");
}

TEST_F(LocalizedScreen, ALanguageButtonRaisesItsClickWithItsLowerCaseId) {
    auto* button = Object("Russian").GetComponent<UILocalizationButton>();
    UILocalizationButton* clicked = nullptr;
    auto c = button->OnClick.Connect([&](UILocalizationButton* b) { clicked = b; });
    button->Click();
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_EQ(clicked, button);
    // The screen stores RU, but ChangeLang accepts only the exact id ru, so the lower-casing is
    // what makes the next call work.
    EXPECT_EQ(clicked->LangID(), "ru");
    loc->ChangeLang(clicked->LangID());
    EXPECT_EQ(Shown("Play"), "Играть");
}

}  // namespace
