// The reading options of the command line: parsed, refused with a reason, and stored with the
// device preferences so a later start reads the same way.
#include <gtest/gtest.h>

#include "app/kalvo/Options.h"
#include "engine/core/Paths.h"
#include "engine/loop/Reset.h"
#include "engine/prefs/Prefs.h"
#include "tests/game/persistence/TempDataDir.h"

namespace {

using Kalvo::App::ParseOptions;
using Kalvo::View::DialogSystem::Reading;
using Kalvo::View::DialogSystem::ReadingSettings;
using Kalvo::View::DialogSystem::TimedChoices;

// The text ParseOptions leaves in its error string is handed on for accepted and refused arguments
// alike; a null error drops it.
std::optional<Kalvo::App::Options> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = ParseOptions(args, e);
    if (error) *error = e;
    return o;
}

TEST(ReadingOptions, AreParsedAndBadValuesAreExplained) {
    auto o = Parse({"--tui", "--plain", "--text-speed", "0", "--auto", "--skip", "--no-skip-unread", "--timed-choices", "off"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->textSpeed, 0);
    EXPECT_EQ(o->autoAdvance, true);
    EXPECT_EQ(o->skipUnread, false);
    EXPECT_EQ(o->timedChoices, TimedChoices::Off);
    EXPECT_TRUE(o->skip && o->plain);
    EXPECT_FALSE(Parse({})->textSpeed);  // nothing asked: the stored settings stay

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    // The upper limit is inclusive, so 1001 is the first whole number past it. The complete
    // message is compared, since it has to name the option, what it takes and the word that was
    // given. The last case is refused for what is absent: --plain is a known option, but not
    // without --tui.
    for (const Bad& b : {Bad{{"--text-speed", "fast"}, "--text-speed takes letters per second from 0 to 1000, not 'fast'"},
                         Bad{{"--text-speed", "1001"}, "--text-speed takes letters per second from 0 to 1000, not '1001'"},
                         Bad{{"--timed-choices", "long"}, "--timed-choices takes normal, double or off, not 'long'"},
                         Bad{{"--plain"}, "--plain is for the terminal: use it with --tui"}}) {
        std::string error;
        EXPECT_FALSE(Parse(b.args, &error));
        EXPECT_EQ(error, b.error);
    }
    EXPECT_NE(Kalvo::App::Usage().find("--text-speed N"), std::string::npos);
}

TEST(ReadingOptions, AreKeptForTheNextStart) {
    Engine::Reset();
    KalvoTest::TempDataDir config;
    // Set before the first Load, so that a new player's settings come from the temporary directory
    // and not from the preferences of whoever runs the test.
    Engine::Paths::SetConfigDir(config.path());
    EXPECT_EQ(ReadingSettings::Load(), ReadingSettings{ReadingSettings::kPlayerTextSpeed});  // a new player

    Kalvo::App::ApplyReadingOptions(
        *Parse({"--text-speed", "12", "--auto", "--timed-choices", "double", "--easy-gestures", "--high-contrast",
                "--reduced-motion"}),
        false);
    EXPECT_EQ(Reading::Now().LettersPerSecond(), 12);
    Engine::Prefs::Save();
    // Save has to come before this, because Reset stands in for the end of the process. Reload
    // then reads the file, so the values checked below have been to disk and back.
    Engine::Reset();  // another start
    Engine::Prefs::Reload();
    const ReadingSettings kept = ReadingSettings::Load();
    EXPECT_EQ(kept.textSpeed, 12);
    EXPECT_TRUE(kept.autoAdvance);
    EXPECT_FALSE(kept.skipUnread);
    EXPECT_EQ(kept.timedChoices, TimedChoices::Double);
    EXPECT_TRUE(kept.easyGestures && kept.highContrast && kept.reducedMotion);

    Kalvo::App::ApplyReadingOptions(*Parse({"--tui", "--plain", "--skip"}), true);
    // --skip and --plain affect the current run and leave the settings as they were. The speed in
    // the settings is still 12, although the effective speed checked next is 0.
    EXPECT_EQ(Reading::Now().settings, kept);
    EXPECT_EQ(Reading::Now().LettersPerSecond(), 0);  // the terminal shows lines at once
    EXPECT_TRUE(Reading::Now().skipping && Reading::Now().plain);
    Engine::Reset();
    Engine::Paths::SetConfigDir({});
}

}  // namespace
