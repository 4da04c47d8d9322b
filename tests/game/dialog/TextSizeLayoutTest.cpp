/*
 * Measures whether long texts fit at the largest text size, in English and in Russian. The fixture
 * applies the reading settings and loads the story's texts sorted by length, so low indices give
 * the hardest cases. Each test fills a panel, runs frames until the layout has settled and passes
 * panel and text to ExpectWhole, which measures the text anew and compares it with its rectangle,
 * the panel and the 540 by 960 screen. Options come from the .ink source instead of the JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/dialog/HistoryPanel.h"
#include "game/dialog/InkChoicePanel.h"
#include "game/dialog/InkNaratorPanel.h"
#include "game/dialog/ReadingSettings.h"
#include "game/ui/PopupGenericError.h"
#include "tests/game/dialog/DialogScreen.h"

using namespace Kalvo::View::DialogSystem;

namespace {

// The demo story's texts in one language, longest first.
std::vector<std::string> StoryTexts(const char* lang) {
    std::ifstream in(std::string(KALVO_SOURCE_DIR "/content/Catalog/story/redline.") + lang + ".json");
    const nlohmann::json story = nlohmann::json::parse(in);
    std::vector<std::string> out;
    // The lambda takes itself as a parameter because it cannot call itself by name. Arrays and
    // objects are both walked, so a text is found at whatever depth it is nested.
    auto walk = [&](auto& self, const nlohmann::json& j) -> void {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            // Compiled ink marks text with a leading "^", and other strings are skipped. "^Hello"
            // is stored as "Hello", and a lone "^" is dropped.
            if (s.size() > 1 && s[0] == '^') out.push_back(s.substr(1));
        } else if (j.is_structured()) {
            for (const auto& item : j) self(self, item);
        }
    };
    walk(walk, story);
    // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so lengths compare well
    // within one language but not between the two.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return out;
}

// The demo story's options in one language, longest first: the text of its "*" and "+" lines.
std::vector<std::string> StoryOptions(const char* lang) {
    std::ifstream in(std::string(KALVO_SOURCE_DIR "/content/Story/redline.") + lang + ".ink");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find_first_not_of(" \t");
        // Blank lines give npos and are skipped before line[at] is read.
        if (at == std::string::npos || (line[at] != '*' && line[at] != '+')) continue;
        // Jumps over repeated markers too, so a nested "* * text" starts at "text". A line of
        // markers alone gives npos.
        const std::size_t from = line.find_first_not_of("*+ \t", at);
        if (from == std::string::npos) continue;
        std::string text;
        int braces = 0;
        // Text inside braces is dropped with the braces, while square brackets go but their
        // content stays. "* {x > 1} [Go] now -> knot" becomes " Go now -> knot" here, and the cut
        // at "->" leaves " Go now ".
        for (char c : line.substr(from))
            if (c == '{') ++braces;
            else if (c == '}') --braces;
            else if (braces == 0 && c != '[' && c != ']') text += c;
        if (const std::size_t cut = text.find("->"); cut != std::string::npos) text.resize(cut);
        // Drops options with next to no text, such as "* -> knot", which is empty after the cut.
        if (text.size() > 2) out.push_back(text);
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return out;
}

// The game screen at the largest text size, with the demo story's longest texts in its panels.
class TextSizeLayoutTest : public KalvoTest::DialogScreen, public ::testing::WithParamInterface<const char*> {
protected:
    TextSizeLayoutTest() {
        ReadingSettings s;
        s.textSize = TextSize::Largest;
        s.reducedMotion = true;  // the panels stand still at once
        // The settings are shared state, applied here in the constructor so that they hold before
        // a test body fills its first panel.
        Reading::Now().Apply(s);
        texts = StoryTexts(GetParam());
        // The history test reads texts[0] to texts[19], so it needs at least twenty.
        EXPECT_GT(texts.size(), 20u);
    }

    // The text shows whole in its rectangle, the rectangle lies inside its panel and the panel
    // on the screen.
    void ExpectWhole(const std::string& panelPath, const std::string& textPath) {
        SCOPED_TRACE(textPath);
        ExpectWhole(Object(panelPath), Object(textPath));
    }
    void ExpectWhole(Engine::GameObject& panelObject, Engine::GameObject& textObject) {
        Engine::Text& text = *textObject.GetComponent<Engine::Text>();
        // A text that ignores the size setting would pass the fit checks without testing anything.
        ASSERT_TRUE(text.followsTextSize);
        const auto& rt = *textObject.GetComponent<Engine::RectTransform>();
        const Engine::ScreenRect r = rt.screenRect(), panel = panelObject.GetComponent<Engine::RectTransform>()->screenRect();
        // Rules out a rectangle that has not been laid out, which would also make the scale below
        // meaningless.
        ASSERT_GT(r.w, 0);
        // Pixels per layout unit: a text 400 units wide drawn 200 pixels wide gives 0.5. The fit
        // is then judged in layout units, while the position checks further down are in pixels.
        const float scale = r.w / rt.width();
        const auto e = Engine::TextLayout::Measure(*text.runs(), rt.width(), text.wrap, scale,
                                                   *Engine::TextMetrics::Current());
        EXPECT_LE(e.height, rt.height() + 0.5f) << text.text();
        EXPECT_LE(e.width, rt.width() + 0.5f) << text.text();
        // Half a pixel of slack absorbs rounding at the edges.
        constexpr float px = 0.5f;
        EXPECT_GE(r.x, panel.x - px);
        EXPECT_GE(r.y, panel.y - px);
        EXPECT_LE(r.x + r.w, panel.x + panel.w + px);
        EXPECT_LE(r.y + r.h, panel.y + panel.h + px);
        EXPECT_GE(panel.x, -px);
        EXPECT_GE(panel.y, -px);
        EXPECT_LE(panel.x + panel.w, 540 + px);
        EXPECT_LE(panel.y + panel.h, 960 + px);
    }

    // A picture to look at, kept only where KALVO_KEEP_SCREENSHOTS asks for them.
    void Look(const std::string& name) {
        if (std::getenv("KALVO_KEEP_SCREENSHOTS")) Shoot(name);
    }

    std::vector<std::string> texts;
};

TEST_P(TextSizeLayoutTest, TheLongestLineShowsWholeInTheSpeechAndNarrationBubbles) {
    ASSERT_TRUE(Engine::TextMetrics::Current());
    // Confirms that the largest size is in force, since the fit checks mean little at a smaller
    // one.
    EXPECT_FLOAT_EQ(Engine::Text::SizeScale(), 1.5f);
    const std::string bubble = "Stage/DialogPanels/Dialog1/Bubble";
    // Both modes use the same panel in turn, so the wide pass starts from what the normal one left
    // behind.
    for (EBubbleMode mode : {EBubbleMode::Normal, EBubbleMode::Wide}) {
        InkDialogPanel& panel = *panels->Dialog1();
        panel.Setup(false);
        panel.Setup(mode);
        panel.Setup(std::pair<std::string, std::string>("Mira", texts[0]));
        auto line = panel.GetResultAsync({});
        RunSeconds(1);
        ExpectWhole(bubble, bubble + "/Message");
        ExpectWhole(bubble + "/NamePlate", bubble + "/NamePlate/Caption");
        Look(std::string("largest-bubble-") + (mode == EBubbleMode::Wide ? "wide-" : "") + GetParam());
        // It grew for the line: the designed bubble would have cut it.
        EXPECT_GT(RectOf(bubble).h, 250 + 1);
        // The click has to complete the pending line before the loop starts the next one on this
        // panel.
        panel.DoClick();
        RunSeconds(1);
        EXPECT_TRUE(line.IsCompleted());
    }

    InkNaratorPanel& narator = *panels->Narator();
    narator.Setup(InkNaratorPanel::Line("", texts[0], EBubbleMode::Normal));
    auto line = narator.GetResultAsync({});
    RunSeconds(1);
    ExpectWhole("Stage/DialogPanels/Narator/Bubble", "Stage/DialogPanels/Narator/Bubble/Message");
    Look(std::string("largest-narration-") + GetParam());
}

TEST_P(TextSizeLayoutTest, TheLongestOptionsShowWholeInTheirButtons) {
    InkChoicePanel& panel = *panels->Choice();
    // Four of the story's longest options, the last premium.
    const std::vector<std::string> options = StoryOptions(GetParam());
    // Must stop the test here, because options[3] is read next.
    ASSERT_GE(options.size(), 4u);
    panel.Setup(InkChoicePanel::Context({{0, options[0]}, {1, options[1]}, {2, options[2]}, {3, options[3]}}, 25));
    auto answer = panel.GetResultAsync({});
    RunSeconds(2);
    ASSERT_EQ(panel.Items().size(), 4u);
    Look(std::string("largest-choice-") + GetParam());
    for (DialogChoiceItem* item : panel.Items()) ExpectWhole(item->gameObject(), item->Label()->gameObject());
    // The buttons do not overlap.
    for (std::size_t i = 1; i < panel.Items().size(); ++i) {
        // Compares neighbours only, which is enough because the items are listed from top to
        // bottom.
        const auto& above = panel.Items()[i - 1]->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
        const auto& below = panel.Items()[i]->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
        EXPECT_LE(above.y + above.h, below.y + 0.5f);
    }
}

TEST_P(TextSizeLayoutTest, PopupCardsGrowWithTheirMessages) {
    for (const char* popup : {"NotEnoughCoins", "EndEpisode", "End", "NotEnoughCups", "GenericError"}) {
        const std::string path = std::string("Stage/Popups/") + popup;
        Engine::GameObject& go = Object(path);
        // Only the error popup takes its message from outside, and gets it before it is activated.
        // The others show their own text.
        if (auto* error = go.GetComponent<Kalvo::View::PopupGenericError>()) error->Setup(std::any(texts[1]));
        go.SetActive(true);
        Run(2);
        ExpectWhole(path + "/Box", path + "/Box/Message");
        Look(std::string("largest-popup-") + popup + "-" + GetParam());
        // The names cover all five popups together. A button that a popup lacks or keeps inactive
        // is skipped.
        for (const char* button : {"Ok", "Restart", "Quit", "Continue", "Menu", "Leave", "Retry"}) {
            auto* t = go.transform().Find(std::string("Box/") + button + "/Text");
            if (t && t->gameObject().activeInHierarchy()) ExpectWhole(path + "/Box/" + button, path + "/Box/" + button + "/Text");
        }
        // Switched off again so that only one popup is up at a time.
        go.SetActive(false);
    }
}

TEST_P(TextSizeLayoutTest, TheHistoryPageHoldsOnlyTheEntriesThatShowWhole) {
    // The backlog is shared, so earlier entries have to go before the page is filled.
    Backlog::Now().Clear();
    // Speakers alternate between none and Mira. With the texts sorted, the newest entry is the
    // shortest of the twenty and the oldest is the longest.
    for (int i = 0; i < 20; ++i) Backlog::Now().AddLine(i % 2 ? "Mira" : "", texts[static_cast<std::size_t>(i)]);
    HistoryPanel& history = *panels->History();
    history.Open();
    Run(3);
    const std::string page = "History/Sheet/Page";
    ExpectWhole(page, page + "/Log");
    Look(std::string("largest-history-") + GetParam());
    // The newest entry is on the page, and fewer than a page's worth at this size.
    const std::string& shown = history.Log()->text();
    EXPECT_NE(shown.find(texts[19]), std::string::npos);
    EXPECT_EQ(shown.find(texts[0]), std::string::npos);
    history.Close();
}

// The language code selects the story files and also ends the picture names, so the two runs do
// not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Languages, TextSizeLayoutTest, ::testing::Values("en", "ru"));

}  // namespace
