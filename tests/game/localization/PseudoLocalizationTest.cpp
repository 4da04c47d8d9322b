// The pseudo language: every text accented and 40% longer with its markup, placeholders and line
// breaks kept; chosen like any language, it shows the source language's interface texts and story
// lines that way, and the story's own commands are left alone.
#include "game/localization/PseudoLocalization.h"

#include <gtest/gtest.h>

#include "game/story/ChoiceCommands.h"
#include "game/localization/UILocalizationManager.h"
#include "game/story/InkManager.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/story/StoryFixtures.h"

namespace {

using Kalvo::Localization::Pseudo;

// Counts code points, not bytes. A UTF-8 continuation byte has 10 as its top two bits, so masking
// with 0xC0 gives 0x80 and it is skipped: "Þĺáý" has eight bytes but counts as 4.
std::size_t Letters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(PseudoLocalization, AccentsEveryLetterAndIsAtLeastFortyPercentLonger) {
    for (const std::string text : {"Play", "Continue where you stopped", "A much longer sentence, with a comma and 42 digits."}) {
        SCOPED_TRACE(text);
        const std::string pseudo = Pseudo(text);
        // At least 1.4 times the length, in whole numbers. "Play" has 4 letters and needs 56;
        // "[Þĺáý]" counts 6 with its brackets and reaches 60.
        EXPECT_GE(Letters(pseudo) * 10, Letters(text) * 14) << pseudo;
        EXPECT_TRUE(pseudo.starts_with("[") && pseudo.ends_with("]")) << pseudo;
        // Testing single bytes is enough here, because the bytes of an accented letter in UTF-8
        // all lie outside the ASCII ranges.
        for (char c : pseudo) EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << pseudo;
    }
    EXPECT_EQ(Pseudo("Play"), "[Þĺáý]");
}

TEST(PseudoLocalization, KeepsMarkupPlaceholdersAndLineBreaks) {
    const std::string pseudo = Pseudo("<b>Win</b> {0} coins\nnow <color=#ff0000>red</color>");
    // rfind from position 0 can match only at the very start, so this is a prefix test; what comes
    // after the last tag is left open.
    EXPECT_EQ(pseudo.rfind("[<b>Ŵîñ</b> {0} çöîñš\nñöŵ <color=#ff0000>ŕéď</color>", 0), 0u) << pseudo;
}

class PseudoLanguageTest : public EngineTesting::EngineTest {};

TEST_F(PseudoLanguageTest, ThePseudoLanguageShowsTheSourceTextsLengthenedAndTheStoryInTheSourceLanguage) {
    Kalvo::Managers::UILocalizationManager loc("key,en,ru\nHELLO,Hello,Привет\n");
    loc.ChangeLang("pseudo");
    // LangID keeps the chosen pseudo id, while ContentLangID names the real language whose texts
    // are being read, here en.
    EXPECT_EQ(loc.LangID(), "pseudo");
    EXPECT_EQ(loc.ContentLangID(), "en");
    EXPECT_EQ(loc.GetString("HELLO"), Pseudo("Hello"));
    loc.ChangeLang("ru");
    EXPECT_EQ(loc.ContentLangID(), "ru");
    EXPECT_EQ(loc.GetString("HELLO"), "Привет");

    loc.ChangeLang("pseudo");
    Kalvo::Managers::InkManager ink(KalvoTest::StoryFixture("episode"));
    auto commands = ink.GetEnumerator();
    std::vector<std::string> seen;
    // The loop ends when i reaches 6, before another MoveNext, so Current() is still the sixth
    // command, the choice examined below. If the story were shorter, the size check would stop the
    // test before the indexes are used.
    for (int i = 0; i < 6 && commands.MoveNext(); ++i) seen.push_back(KalvoTest::Describe(commands.Current()));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], "LoadSceneCommand [garage_night] ()");  // a command, not a text to read
    EXPECT_EQ(seen[2], "DialogCommand [" + Pseudo("Hello there.") + "] (hero,smile)");
    EXPECT_EQ(seen[5], "ChoiceCommand [" + Pseudo("Which way?") + "] (mira,normal)");
    auto* choice = dynamic_cast<Kalvo::Model::Ink::ChoiceCommandBase*>(commands.Current().get());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->Choices().at(0).second, Pseudo("Left"));
}

}  // namespace
