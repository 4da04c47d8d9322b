// The reading settings from the hub's settings screen: the entry that opens them, their words in
// the interface language, and Escape backing out one step at a time.
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/input/Keys.h"
#include "engine/ui/UiSystem.h"
#include "game/dialog/ReadingSettingsPanel.h"
#include "game/hub/HubSettingsLanguagePanel.h"
#include "game/hub/HubSettingsPanel.h"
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

}  // namespace
