/*
 * Drives the interface text manager with a small table held in memory, then with the shipped table
 * and a broken one read through the resource system. A test typically builds a manager, picks a
 * language and compares the texts, the language id or the captured log. A key without a text
 * answers the marker [K^N^F] instead of throwing, whereas an unknown language id or a malformed
 * table does throw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "game/core/Manager.h"
#include "game/localization/LocalizationDefault.h"
#include "game/localization/UILocalizationManager.h"
#include "tests/engine/net/TestHttpServer.h"

using Kalvo::Managers::Manager;
using Kalvo::Managers::UILocalizationManager;
using Kalvo::Utils::SHash;

namespace {

// Rows count from 0 at the header, which makes PARTIAL row 3. It has an empty en cell, whereas
// SHORT has no ru cell at all, and the two are treated differently. HELLO is there twice to show
// which row wins.
const char* kTable =
    "key,en,ru\r\n"
    "HELLO,Hello,Привет\r\n"
    "lower_key,lower en,lower ru\r\n"
    "PARTIAL,,only ru\r\n"
    ",,\r\n"
    "\r\n"
    "// a comment,with,cells\r\n"
    "//,,\r\n"
    "QUOTED,\"one, two\nthree\",\"say \"\"hi\"\"\"\r\n"
    "HELLO,Hello again,Привет снова\r\n"
    "PERSON_NAME_HERO,Alex,Алекс\r\n"
    "CAR_NAME_GT86,GT 86,ГТ 86\r\n"
    "SHORT,only en\r\n";

// Sets the device language for the test and puts the environment back afterwards.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* lang) {
        // All four variables are cleared, since one left over from the machine running the test
        // could take precedence over LANG. With a null lang they all stay unset.
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            // The value is copied before unsetenv, because the pointer from getenv need not stay
            // valid once the environment changes.
            if (const char* v = std::getenv(var)) _saved[var] = v;
            unsetenv(var);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~SystemLanguage() {
        // Clearing comes first because a variable that was unset before the test has no saved
        // entry and would otherwise keep the test's value.
        for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(var);
        for (auto& [k, v] : _saved) setenv(k.c_str(), v.c_str(), 1);
    }

private:
    std::map<std::string, std::string> _saved;
};

TEST(UILocalizationManager, RegistersItselfAndAnswersTheFirstLanguageBeforeAnyChange) {
    UILocalizationManager loc(kTable);
    EXPECT_EQ(Manager::UILocalization(), &loc);
    // No language is chosen yet, so the id is empty, but texts already come from the first
    // language column, en.
    EXPECT_EQ(loc.LangID(), "");
    EXPECT_EQ(loc.GetString(SHash("HELLO")), "Hello again");  // the later row replaced the first
}

TEST(UILocalizationManager, KeysAreStoredUpperCasedAndMatchedExactly) {
    UILocalizationManager loc(kTable);
    EXPECT_EQ(loc.GetString("LOWER_KEY"), "lower en");
    Engine::ScopedLogCapture log;
    // Only the table's keys are upper-cased, not the key asked for, so the spelling used in the
    // table itself finds nothing.
    EXPECT_EQ(loc.GetString("lower_key"), "[K^N^F]");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, Engine::LogLevel::Info);
    EXPECT_NE(log.Lines().back().text.find("can't find key with id lower_key"), std::string::npos);
    EXPECT_EQ(loc.GetString(SHash()), UILocalizationManager::NOKEY);
}

TEST(UILocalizationManager, PartialRowsAreReportedByIndexWhileEmptyAndCommentRowsAreSkippedSilently) {
    Engine::ScopedLogCapture log;
    UILocalizationManager loc(kTable);
    std::vector<std::string> errors;
    for (const auto& l : log.Lines())
        if (l.level == Engine::LogLevel::Error) errors.push_back(l.text);
    // Only PARTIAL is reported. SHORT has fewer cells than the header and still raises no error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Ignoring partial filled row (3). Line should be completed or totally empty"), std::string::npos);
    EXPECT_EQ(loc.GetString("PARTIAL"), "[K^N^F]");
    // Had the comment row been kept, its key would have been stored upper-cased, so that is the
    // form to look for.
    EXPECT_EQ(loc.GetString("// A COMMENT"), "[K^N^F]");
}

TEST(UILocalizationManager, QuotedCellsKeepCommasQuotesAndLineBreaksAsCrLf) {
    UILocalizationManager loc(kTable);
    EXPECT_EQ(loc.GetString("QUOTED"), "one, two\r\nthree");
    loc.ChangeLang("ru");
    EXPECT_EQ(loc.GetString("QUOTED"), "say \"hi\"");
}

TEST(UILocalizationManager, ChangingTheLanguageTellsListenersBeforeTheIdChanges) {
    UILocalizationManager loc(kTable);
    loc.ChangeLang("en");
    std::string seenId, seenText;
    int calls = 0;
    // The listener runs in the middle of the change: GetString already answers in the new language
    // while LangID still gives the old one. A listener that needs the new id cannot take it from
    // LangID at this point.
    auto connection = loc.OnLanguageChanged.Connect([&] {
        ++calls;
        seenId = loc.LangID();
        seenText = loc.GetString("HELLO");
    });
    Engine::ScopedLogCapture log;
    loc.ChangeLang("ru");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenId, "en");
    EXPECT_EQ(seenText, "Привет снова");
    EXPECT_EQ(loc.LangID(), "ru");
    EXPECT_TRUE(loc.IsLanguageRu());
    EXPECT_TRUE(log.Contains("language changed to ru"));
    loc.ChangeLang("ru");  // every change is announced, even to the same language
    EXPECT_EQ(calls, 2);
}

TEST(UILocalizationManager, AnUnknownLanguageFailsAndChangesNothing) {
    UILocalizationManager loc(kTable);
    loc.ChangeLang("ru");
    int calls = 0;
    auto connection = loc.OnLanguageChanged.Connect([&] { ++calls; });
    // Ids are matched exactly, so RU fails although ru exists. The header's first cell, key, is
    // refused as a language even though the message lists it.
    for (const char* id : {"fr", "RU", "key"}) {
        try {
            loc.ChangeLang(id);
            FAIL() << id;
        } catch (const Engine::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("lang with id '") + id + "' was not found in (key, en, ru)");
        }
    }
    // The id is checked before anyone is told, so a refused change reaches no listener.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(loc.LangID(), "ru");
    EXPECT_EQ(loc.GetString("HELLO"), "Привет снова");
}

TEST(UILocalizationManager, AnEmptyIdPicksTheSystemLanguage) {
    struct Case {
        const char* lang;
        const char* id;
    };
    // Belarusian and Russian devices get ru; French, the C locale and no setting at all get en.
    for (Case c : {Case{"be_BY.UTF-8", "ru"}, Case{"ru_RU.UTF-8", "ru"}, Case{"fr_FR.UTF-8", "en"}, Case{"C", "en"},
                   Case{nullptr, "en"}}) {
        // Declared inside the loop so that each case puts the environment back before the next one
        // begins.
        SystemLanguage device(c.lang);
        UILocalizationManager loc(kTable);
        Engine::ScopedLogCapture log;
        loc.ChangeLang("");
        EXPECT_EQ(loc.LangID(), c.id) << (c.lang ? c.lang : "(unset)");
        EXPECT_TRUE(log.Contains(std::string("[Localization] Default language id: ") + c.id));
    }
    SystemLanguage belarusian("be_BY");
    EXPECT_TRUE(Kalvo::Localization::LocalizationDefault::IsSystemLangRu());
}

TEST(UILocalizationManager, PersonAndCarNamesAreLookedUpUnderTheirUpperCaseIds) {
    UILocalizationManager loc(kTable);
    loc.ChangeLang("ru");
    // The id is upper-cased and put behind a fixed prefix: hero is looked up as PERSON_NAME_HERO
    // and gt86 as CAR_NAME_GT86.
    EXPECT_EQ(loc.GetNamePerson("hero"), "Алекс");
    EXPECT_EQ(loc.GetNameCar("gt86"), "ГТ 86");
    EXPECT_EQ(loc.GetNamePerson("nobody"), "[K^N^F]");
}

TEST(UILocalizationManager, ARowShorterThanTheHeaderHasNoTextInTheMissingLanguage) {
    UILocalizationManager loc(kTable);
    loc.ChangeLang("ru");
    EXPECT_EQ(loc.GetString("SHORT"), "[K^N^F]");
    loc.ChangeLang("en");
    EXPECT_EQ(loc.GetString("SHORT"), "only en");
}

TEST(UILocalizationManager, TheShippedTableLoadsFromTheBuiltInResources) {
    // Drops anything an earlier test left loaded, so the table is read anew.
    Engine::Resources::UnloadAll();
    Engine::ScopedLogCapture log;
    UILocalizationManager loc;
    EXPECT_FALSE(log.Contains("Ignoring partial filled row"));
    ASSERT_GE(loc.Languages().size(), 3u);
    loc.ChangeLang("en");
    // The text of LANG_NAME_KEY is itself a key, so getting a language's own name takes two
    // lookups.
    const std::string nameKey = loc.GetString("LANG_NAME_KEY");
    EXPECT_EQ(loc.GetString(nameKey), "English");
    loc.ChangeLang("ru");
    EXPECT_EQ(loc.GetString(loc.GetString("LANG_NAME_KEY")), "Русский");
    for (const char* key : {"EPISODE_END_P_UP_TEXT", "ADDCOLLECT_M-P-UP_TEXT", "DAILYREWARD_NOTIFICATION", "HINT_0"})
        EXPECT_NE(loc.GetString(key), "[K^N^F]") << key;
}

TEST(UILocalizationManager, AStrayQuoteInTheTableFailsNamingTheFileAndRow) {
    Kalvo::Tests::ScratchDir content;
    // The provider file names the table, and that name has to appear in the error below.
    content.Write("Resources/localization-provider.json", R"({ "tableUI": "table.csv" })");
    content.Write("Resources/table.csv", "key,en\nLANG_NAME_EN,\"English\nLANG_NAME_RU,Russian\nHI,\"Hi\"\n");
    Engine::Resources::SetContentDir(content.path().string());
    Engine::Resources::UnloadAll();
    try {
        UILocalizationManager loc;
        ADD_FAILURE() << "the table loaded";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "localization table 'table.csv': unterminated quoted cell in row 1 (line 2)");
    }
    // A failed construction must leave no manager registered, or later code would reach an object
    // that no longer exists.
    EXPECT_EQ(Manager::UILocalization(), nullptr);
    Engine::Resources::SetContentDir("");
    // Without this, resources loaded from the scratch directory could carry over into later tests.
    Engine::Resources::UnloadAll();
}

}  // namespace
