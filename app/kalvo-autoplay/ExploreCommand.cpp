/*
 * Runs the branch explorer for one story: reads the file, collects prices and free coins if the
 * economy was asked for, explores, then writes the text and HTML reports and repeats the text on
 * `out`. The exit status is 2 when reading, exploring or writing fails, 1 when the reports were
 * written but some route ended in neither "story" nor "bound", and 0 otherwise. Messages about
 * problems go to `err`.
 */
#include "app/kalvo-autoplay/ExploreCommand.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/kalvo-autoplay/CoverageReport.h"
#include "app/kalvo-autoplay/Explorer.h"
#include "app/kalvo-lint/ContentIndex.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "game/persistence/UserProfileSnapshot.h"

namespace Kalvo::Autoplay {

namespace fs = std::filesystem;

namespace {

// The reward table's coins by reward type: chapter complete 0, advert watched 1, daily 2.
FreeCoins ReadFreeCoins(const fs::path& contentDir, std::ostream& err) {
    FreeCoins coins;
    // Taken from a default-built profile before the table is read, so the start coins count even
    // when the table is missing.
    coins.start = Model::UserProfileSnapshot{}.coins;
    const fs::path file = contentDir / "Resources" / "reward-info-provider.json";
    const auto text = Engine::TryReadFile(file);
    // The `false` makes bad JSON come back as a discarded value instead of an exception. That
    // value, like the null used for an unreadable file, is not an object and ends in the warning
    // below.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // The object test must come first, because `value` throws on anything that is not an object.
    if (!doc.is_object() || !doc.value("_rewards", nlohmann::json()).is_array()) {
        err << "kalvo-autoplay: no reward table at " << file.string() << ": free coins are counted as none\n";
        return coins;
    }
    for (const auto& r : doc["_rewards"]) {
        // A row without a type gets -1 and matches no reward. If two rows share a type, the later
        // one counts.
        const int type = r.value("type", -1), amount = r.value("coins", 0);
        if (type == 0) coins.chapterComplete = amount;
        if (type == 1) coins.advert = amount;
        if (type == 2) coins.daily = amount;
    }
    return coins;
}

}  // namespace

int RunExplore(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    std::string json;
    try {
        json = Engine::ReadFile(options.story);
    } catch (const Engine::IOError& e) {
        err << "kalvo-autoplay: " << e.what() << "\n";
        return 2;
    }
    ExploreSettings settings;
    settings.firstSeed = options.seed;
    settings.seeds = options.seeds;
    settings.economy = options.economy;
    Exploration exploration;
    try {
        if (options.economy) {
            const fs::path content = Engine::Resources::ContentDir();
            settings.coins = ReadFreeCoins(content, err);
            const auto index = KalvoLint::ContentIndex::Load(content);
            if (!index.HasPrices()) err << "kalvo-autoplay: the content has no price list: premium options cost nothing\n";
            for (const auto& line : KalvoLint::StoryReader::Read(json).lines)
                for (const auto& tag : line.tags)
                    if (tag.starts_with("prem:"))
                        if (auto price = index.Price(tag.substr(5))) settings.prices[tag.substr(5)] = *price;
        }
        exploration = Explore(json, settings);
    } catch (const std::exception& e) {
        err << "kalvo-autoplay: " << options.story << ": " << e.what() << "\n";
        return 2;
    }
    std::string prefix = options.report;
    if (prefix.empty()) {
        fs::path p = options.story;
        // Drops the last extension, so "dir/tale.json" becomes "dir/tale" and the prefix
        // "dir/tale.coverage", next to the story.
        p.replace_extension();
        prefix = p.string() + ".coverage";
    }
    const std::string name = fs::path(options.story).filename().string();
    const std::string text = CoverageText(exploration, name);
    // The text report is written first and stays on disk if the HTML one cannot be written.
    for (const auto& [file, body] : {std::pair{prefix + ".txt", text}, std::pair{prefix + ".html", CoverageHtml(exploration, name)}})
        if (!(std::ofstream(file) << body)) {
            err << "kalvo-autoplay: cannot write " << file << "\n";
            return 2;
        }
    out << text << "report written to " << prefix << ".txt and " << prefix << ".html\n";
    for (const Route& r : exploration.routes)
        if (r.end != "story" && r.end != "bound") return 1;
    return 0;
}

}  // namespace Kalvo::Autoplay
