// The reading settings from the hub's settings screen: the entry that opens them, their words in
// the interface language, and Escape backing out one step at a time.
#include <gtest/gtest.h>

#include "engine/anim/Motion.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Keys.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/dialog/ReadingSettingsPanel.h"
#include "game/hub/HubSettingsLanguagePanel.h"
#include "game/hub/HubSettingsPanel.h"
#include "game/hub/UIButtonScaler.h"
#include "tests/game/hub/HubScene.h"

namespace {

using Kalvo::View::DialogSystem::ReadingSettingsPanel;

class HubReadingSettingsTest : public KalvoTest::HubScene {
protected:
    static void Escape() {
        Engine::InputEvent e;
        e.kind = Engine::InputEvent::Kind::Key;
        e.key = Engine::Keys::Escape;
        Engine::UiSystem::Dispatch({e});
        Engine::MainLoop().RunFrames(1);
    }
};

TEST_F(HubReadingSettingsTest, TheSettingsOpenTheReadingSheetInTheInterfaceLanguageAndEscapeBacksOutOfBoth) {
    Panel<Kalvo::View::HubSettingsPanel>().Show();
    Engine::MainLoop().RunFrames(1);
    ASSERT_TRUE(Object("Stage/Settings").activeInHierarchy());
    EXPECT_EQ(TextOf("Stage/Settings/Card/Reading/Text"), "Reading & accessibility");
    Press("Stage/Settings/Card/Reading");
    auto* sheet = Object("Stage/Settings/ReadingSettings").GetComponent<ReadingSettingsPanel>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->IsOpen());
    EXPECT_EQ(sheet->RowText(5), "Text size: Normal");
    loc->ChangeLang("ru");
    EXPECT_EQ(sheet->RowText(5), "Размер текста: Обычный");
    EXPECT_EQ(sheet->RowText(7), "Меньше движения: Выкл.");

    Escape();
    EXPECT_FALSE(sheet->IsOpen());
    EXPECT_TRUE(Object("Stage/Settings").activeSelf());
    // The language choice over the settings goes back first too.
    Panel<Kalvo::View::HubSettingsLanguagePanel>().Show();
    Escape();
    EXPECT_FALSE(Object("Stage/Settings/Language").activeSelf());
    EXPECT_TRUE(Object("Stage/Settings").activeSelf());
    Escape();
    EXPECT_FALSE(Object("Stage/Settings").activeSelf());
}

// With reduced motion a held button keeps its size and the suits keep their places at a tilt.
TEST_F(HubReadingSettingsTest, WithReducedMotionNothingOnTheHubZoomsOrDrifts) {
    Engine::Motion::SetReduced(true);
    auto& scaler = *Object("Stage/Hub/Page/Play").GetComponent<Kalvo::View::UIButtonScaler>();
    Engine::PointerEventData press;
    scaler.OnPointerDown(press);
    Engine::MainLoop().RunFrames(120);
    EXPECT_FLOAT_EQ(Object("Stage/Hub/Page/Play").transform().localScale().x, 1);
    scaler.OnPointerUp(press);
    const auto hearts = Object("Stage/Suits/Hearts").GetComponent<Engine::RectTransform>()->anchoredPosition;
    Engine::Input::SetAcceleration({1, 1, -1});
    Engine::MainLoop().RunFrames(40);
    EXPECT_EQ(Object("Stage/Suits/Hearts").GetComponent<Engine::RectTransform>()->anchoredPosition.x, hearts.x);
    Engine::Input::SetAcceleration({0, 0, -1});
    Engine::Motion::SetReduced(false);
}

}  // namespace
