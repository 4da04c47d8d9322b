/*
 * Tries each restore point of a data folder against a new build of its story and reports what
 * happens. RunCompat checks the stories, key and folder first, then decodes each file, migrates
 * its story state and hands the result to PlayOn, which loads it into a fresh story and takes one
 * step. A failure before the loop ends the command with 2, while a failure inside it counts
 * against that one restore point and the rest still run.
 */
#include "app/kalvo-save/SaveCompat.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/SaveKey.h"
#include "ink/runtime/Story.h"

namespace Kalvo::SaveCompat {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Looked for in each direct subfolder of the data folder; one that is absent is skipped and not
// counted.
const char* kRestorePoints[] = {"current.dt", "episode.dt"};

// Loads the migrated state into the new story and plays one step: a line, or the first option.
std::string PlayOn(const std::string& newStory, const std::string& state) {
    // A new story for each call, so nothing one restore point sets can leak into the next.
    Ink::Story story(newStory);
    // This tool binds no external functions, so a story that calls one has to use the fallback
    // written in ink.
    story.allowExternalFunctionFallbacks = true;
    story.state().LoadJson(state);
    if (story.canContinue()) {
        std::string line = story.Continue();
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        // Thrown so that a story error on the first line counts as a failure in RunCompat instead
        // of as playing on.
        if (story.hasError()) throw Engine::InvalidProgramError(story.currentErrors().front());
        return "plays on with \"" + line + "\"";
    }
    if (!story.currentChoices().empty()) return "plays on at a choice of " + std::to_string(story.currentChoices().size()) + " option(s)";
    return "plays on to the story's end";
}

}  // namespace

int RunCompat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 4) {
        err << "usage: kalvo-save compat OLD.json NEW.json DATA_DIR\n";
        return 2;
    }
    std::string oldStory, newStory, key;
    try {
        oldStory = Engine::ReadFile(args[1]);
        newStory = Engine::ReadFile(args[2]);
        for (const std::string* s : {&oldStory, &newStory})
            if (!json::accept(*s)) throw Engine::ArgumentError("a story is not JSON");
        // Built only to see whether the new story loads. Otherwise a broken story would make each
        // restore point fail and exit with 1 instead of 2.
        Ink::StoryContent check(newStory);
        key = Persistence::ConfiguredSaveKey().key;
    } catch (const std::exception& e) {
        err << "kalvo-save: " << e.what() << "\n";
        return 2;
    }
    const fs::path dir = args[3];
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        err << "kalvo-save: no folder " << dir.string() << "\n";
        return 2;
    }
    std::vector<fs::path> stories;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory(ec)) stories.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(stories.begin(), stories.end());
    int unchanged = 0, moved = 0, failed = 0;
    for (const fs::path& story : stories)
        for (const char* name : kRestorePoints) {
            const fs::path file = story / name;
            if (!fs::is_regular_file(file, ec)) continue;
            const std::string at = file.string() + ": ";
            try {
                const json point = json::parse(Managers::FileManager::DecodeFile(file, key));
                // A missing entry throws and is reported as "does not load"; an entry that is
                // present but empty is the valid case below.
                const std::string state = point.at("ink").at("state").get<std::string>();
                if (state.empty()) {
                    out << at << "no story state (the episode starts over)\n";
                    ++unchanged;
                    continue;
                }
                const Migration m = Persistence::MigrateStoryState(state, oldStory, newStory);
                for (const std::string& k : m.kept) out << at << "keeps " << k << "\n";
                for (const Move& mv : m.moves)
                    out << at << (mv.to.empty() ? "loses " + mv.from : "moves " + mv.from + " to '" + mv.to + "'") << " (" << mv.why
                        << ")\n";
                // Checked after the moves are printed, so the report shows which positions had no
                // place to go.
                if (m.lost) {
                    out << at << "does not play on: the new story has no knot around a position (the game falls back"
                               " to the episode's checkpoint or start)\n";
                    ++failed;
                    continue;
                }
                out << at << PlayOn(newStory, m.state) << (m.moves.empty() ? "\n" : " after the move\n");
                // Counted only after PlayOn has returned; if it throws, the restore point is
                // counted once, as failed.
                ++(m.moves.empty() ? unchanged : moved);
            } catch (const std::exception& e) {
                out << at << "does not load: " << e.what() << "\n";
                ++failed;
            }
        }
    out << unchanged + moved + failed << " restore point(s): " << unchanged << " play on as they are, " << moved
        << " after moving, " << failed << " do not\n";
    // A folder without restore points reports 0 and exits 0.
    return failed ? 1 : 0;
}

}  // namespace Kalvo::SaveCompat
