// The demo content agrees with itself: the persons the grammar knows are the persons that have
// assets, every interface text the story and the content lead to exists in every language, and
// the story uses every form of the grammar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ReadFile.h"
#include "game/localization/LocalizationCsv.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(KALVO_SOURCE_DIR) / "content";

std::string ReadText(const fs::path& file) { return Engine::TryReadFile(file).value_or(""); }

// Removes carriage returns too, so lines of a file with Windows line ends compare equal. Text of
// nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

nlohmann::json Catalog() { return nlohmann::json::parse(ReadText(kContent / "catalog.json")); }

}  // namespace

TEST(DemoContent, EveryPersonOfTheGrammarHasAnAssetAndEveryAssetAPerson) {
    std::set<std::string> assets;
    const auto catalog = Catalog();
    for (const auto& entry : catalog.at("entries")) {
        const std::string address = entry.at("address").get<std::string>();
        // 8 is the length of "persons/", so "persons/mira" is stored as "mira".
        if (address.starts_with("persons/")) assets.insert(address.substr(8));
    }
    const auto& persons = Kalvo::Const::Ink::Tags::Persons;
    for (std::string_view person : persons) {
        const bool plain = assets.contains(std::string(person));
        // A person may have one asset per race, named person, dash, race, in place of a plain one.
        // The set is sorted, so the first entry not below "hero-" starts with it if any entry
        // does.
        const auto raced = assets.lower_bound(std::string(person) + "-");
        const bool perRace = raced != assets.end() && raced->starts_with(std::string(person) + "-");
        EXPECT_TRUE(plain || perRace) << "person '" << person << "' has no asset persons/" << person;
    }
    for (const std::string& asset : assets) {
        // Cuts at the first dash; without one, find gives npos and the whole name is kept. A
        // person's own name therefore can't contain a dash.
        const std::string person = asset.substr(0, asset.find('-'));
        EXPECT_NE(std::find(persons.begin(), persons.end(), person), persons.end())
            << "asset persons/" << asset << " belongs to no person of the story grammar";
    }
}

// Gathers the needed keys from the grammar, catalog, story sources, profile, filters and cars into
// one set, then looks each up in the table. A key needed in several places is reported once per
// gap.
TEST(DemoContent, TheLocalizationTableHasEveryKeyTheContentNeedsInEveryLanguage) {
    const auto rows = Kalvo::Localization::LocalizationCsv::Parse(ReadText(kContent / "Resources/localization-table.csv"));
    ASSERT_FALSE(rows.empty());
    const auto& header = rows.front();
    // The key column and at least two languages.
    ASSERT_GE(header.size(), 3u);
    std::map<std::string, const Kalvo::Localization::LocalizationCsv::Row*> table;
    // Row 0 is the header. The map points into rows, which must stay unchanged while it is used;
    // if a key occurs twice, the later row counts.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!rows[i].empty()) table[Upper(rows[i][0])] = &rows[i];

    std::set<std::string> keys = {"EPISODE_END_P_UP_TEXT", "EPISODE_END_P_UP_TEXT_WITHREWARD", "GARAGE_PERFORM",
                                  "DAILYREWARD_NOTIFICATION", "DAILYREWARD_NOTIFICATION_TITLE", "LANG_NAME_KEY",
                                  "HINT_0"};
    for (std::string_view person : Kalvo::Const::Ink::Tags::Persons) keys.insert("PERSON_NAME_" + Upper(std::string(person)));
    const auto catalog = Catalog();
    for (const auto& entry : catalog.at("entries")) {
        const std::string address = entry.at("address").get<std::string>();
        // 5 is the length of "cars/".
        if (address.starts_with("cars/")) keys.insert("CAR_NAME_" + Upper(address.substr(5)));
    }
    // The loading caption of a scene is the text keyed by the episode name the story sets.
    for (const char* lang : {"en", "ru"}) {
        const std::string source = ReadText(kContent / "Story" / (std::string("redline.") + lang + ".ink"));
        for (std::size_t at = source.find("episodename"); at != std::string::npos; at = source.find("episodename", at + 1)) {
            // 11 is the length of "episodename". In episodename = "ep1" starting at 0, the opening
            // quote is at 14 and the closing one at 18, so 3 characters are taken and the key is
            // EP1.
            const std::size_t open = source.find_first_not_of(" \t=", at + 11);
            // Only an assignment of a quoted text counts. An equals sign must stand between the
            // name and the quote; if there is none, find gives npos, which is greater than open,
            // and the mention is skipped.
            if (open == std::string::npos || source[open] != '"' || source.find('=', at + 11) > open) continue;
            const std::size_t close = source.find('"', open + 1);
            if (close != std::string::npos && close > open + 1) keys.insert(Upper(source.substr(open + 1, close - open - 1)));
        }
    }
    const auto profile = nlohmann::json::parse(ReadText(kContent / "Catalog/story/default-profile.json"));
    // Takes an id object, whose text is under "_str". Profile and filter items are such objects
    // themselves, while car items hold theirs under "_hash".
    auto itemName = [&](const nlohmann::json& id) { keys.insert("CUST_ITEM_" + Upper(id.at("_str").get<std::string>())); };
    for (const char* inventory : {"icar", "iprs"}) {
        for (const auto& category : profile.at(inventory).at("cats")) {
            keys.insert("CUST_BUTTON_" + Upper(category.at("hash").at("_str").get<std::string>()));
            for (const auto& item : category.at("itms")) itemName(item);
        }
    }
    // The items the wardrobe and garage can show: every visit's offer and every car's parts.
    const auto filters = nlohmann::json::parse(ReadText(kContent / "Catalog/story/viewfilters.json"));
    for (const auto& filter : filters.at("_knownFilters"))
        for (const auto& group : filter.at("groups"))
            for (const auto& item : group.at("items")) itemName(item);
    // Each entry in the folder is parsed as a car, so a file of another sort, or a car lacking one
    // of the groups, ends the test with an exception.
    for (const auto& file : std::filesystem::directory_iterator(kContent / "Catalog/cars")) {
        const auto car = nlohmann::json::parse(ReadText(file.path()));
        for (const char* group : {"wheels", "exhaust", "colors", "lowering", "performance"})
            for (const auto& item : car.at(group).at("items")) itemName(item.at("_hash"));
    }

    for (const std::string& key : keys) {
        const auto it = table.find(key);
        if (it == table.end()) {
            ADD_FAILURE() << "no localization row for " << key;
            // There is no row to look into, so the column checks are skipped.
            continue;
        }
        // Column 0 is the key. A row shorter than the header counts as missing text, and the size
        // test must come first to keep the index in range.
        for (std::size_t column = 1; column < header.size(); ++column)
            EXPECT_TRUE(column < it->second->size() && !(*it->second)[column].empty())
                << key << " has no text in language '" << header[column] << "'";
    }
}

// Collects what each language's story really uses into one set of strings, then looks for each
// expected form in it. Both languages must be complete on their own.
TEST(DemoContent, TheStoryUsesEveryCommandTagAndFormOfTheGrammarInEveryLanguage) {
    namespace Ink = Kalvo::Const::Ink;
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        const std::string source = ReadText(kContent / "Story" / (std::string("redline.") + lang + ".ink"));
        std::set<std::string> used;  // "word", "word@sub", "word argument", "tag", "tag:value"
        std::istringstream lines(source);
        for (std::string line; std::getline(lines, line);) {
            // Only lines that begin with the comment mark are skipped; a mark further in is read
            // as text.
            if (line.find("//") == 0) continue;
            const std::size_t hash = line.find('#');
            const std::string text = Trim(line.substr(0, hash));
            // Past the choice and gather marks ("* ", "- "), but not into a divert ("->").
            std::size_t start = 0;
            // A mark is passed only when a blank follows. Otherwise "-> end" would lose its dash
            // and "> end" would be read as an action.
            while (start < text.size() && (text[start] == ' ' || text[start] == '\t' ||
                                           ((text[start] == '*' || text[start] == '-') && start + 1 < text.size() &&
                                            (text[start + 1] == ' ' || text[start + 1] == '\t'))))
                ++start;
            if (start < text.size() && text[start] == '>') {
                // Stored in up to three forms: command test with subcommand cond and argument x
                // adds "test", "test@cond" and "test x".
                const auto action = Kalvo::Model::Ink::InkGrammar::ProcessActionText(text.substr(start));
                used.insert(action.command);
                if (action.subcommand) used.insert(action.command + "@" + *action.subcommand);
                used.insert(action.command + " " + Trim(action.argument));
            }
            // From "Hi. #mira #timer:5" this adds "mira", "timer:5" and "timer". A line without a
            // hash starts at npos and skips the loop.
            for (std::size_t at = hash; at != std::string::npos;) {
                const std::size_t next = line.find('#', at + 1);
                // The last tag runs to the end of the line, so npos is passed on as it is and not
                // used in the subtraction.
                const std::string tag = Trim(line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
                used.insert(tag);
                used.insert(tag.substr(0, tag.find(':')));
                at = next;
            }
        }
        std::vector<std::string> expected;
        for (auto w : Ink::Command::All) expected.emplace_back(w);
        for (auto t : Ink::Tags::All) expected.emplace_back(t);
        for (auto e : Ink::Tags::Emotions) expected.emplace_back(e);
        for (auto p : Ink::Tags::Persons) expected.emplace_back(p);
        // Forms listed by hand because the lists above don't spell out these values, subcommands
        // and arguments as combinations.
        for (const char* form : {"normal", "narrator", "gesture:tap", "gesture:left", "gesture:right", "gesture:both",
                                 "bust", "bust:call", "bust:chat", "title:cinematic", "stop", "test@cond", "test@person",
                                 "test@car", "test@prem", "test@getprs", "test@getcar", "showad end", "erocard end",
                                 "outfit null"})
            expected.emplace_back(form);
        for (const std::string& form : expected) EXPECT_TRUE(used.contains(form)) << "the story never uses '" << form << "'";
        // For forms whose value is up to the story, where only the beginning can be fixed.
        const auto uses = [&](const std::string& prefix) {
            return std::any_of(used.begin(), used.end(), [&](const std::string& u) { return u.starts_with(prefix); });
        };
        EXPECT_TRUE(uses("showad begin")) << "no advert is armed";
        EXPECT_TRUE(uses("erocard begin:")) << "no card scene";
        EXPECT_TRUE(uses("timer:")) << "no timed choice";
        EXPECT_TRUE(uses("prem:")) << "no premium choice";
        // The argument was trimmed when stored, so blanks at the end of the line don't hide the
        // final ",1" or ",0".
        EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](const std::string& u) {
            return u.starts_with("episodeend ") && u.ends_with(",1");
        })) << "no episode end that continues";
        EXPECT_TRUE(std::any_of(used.begin(), used.end(), [](const std::string& u) {
            return u.starts_with("episodeend ") && u.ends_with(",0");
        })) << "no episode end that stops";
    }
}
