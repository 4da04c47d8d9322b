#include "app/kalvo-save/SaveCompat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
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

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool IsIndex(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsIdentifier(const std::string& s) {
    return !s.empty() && !IsIndex(s) &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; });
}

// The container at a path in a compiled story's JSON: an array whose last element, when it is an
// object, holds the named content.
const json* ContainerAt(const json& story, const std::string& path) {
    const json* at = &story.at("root");
    if (path.empty()) return at;
    for (const std::string& part : Components(path)) {
        if (!at->is_array()) return nullptr;
        if (IsIndex(part)) {
            const std::size_t i = std::stoul(part);
            if (i >= at->size() || !(*at)[i].is_array()) return nullptr;
            at = &(*at)[i];
        } else {
            if (at->empty()) return nullptr;
            const json& named = at->back();
            if (!named.is_object() || !named.contains(part) || !named[part].is_array()) return nullptr;
            at = &named[part];
        }
    }
    return at;
}

// The content of a container up to an index, its named content aside.
bool SamePrefix(const json& a, const json& b, int index) {
    const std::size_t n = static_cast<std::size_t>(std::max(index, 0));
    // The last element ends the container: null, or its named content and flags.
    auto plain = [](const json& c) { return c.empty() ? std::size_t{0} : c.size() - 1; };
    if (plain(a) < n || plain(b) < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The nearest knot or stitch around a path that the story has: "knot.stitch", "knot" or none.
std::optional<std::string> EnclosingPlace(const json& story, const std::string& path) {
    const auto parts = Components(path);
    if (parts.empty() || !IsIdentifier(parts[0]) || !ContainerAt(story, parts[0])) return std::nullopt;
    if (parts.size() > 1 && IsIdentifier(parts[1]) && ContainerAt(story, parts[0] + "." + parts[1])) return parts[0] + "." + parts[1];
    return parts[0];
}

struct Migrator {
    const json& oldStory;
    const json& newStory;
    Migration& out;

    void Thread(json& thread) {
        bool moved = false;
        for (json& element : thread.value("callstack", json::array()).is_array() ? thread["callstack"] : thread) {
            if (!element.is_object() || !element.contains("cPath")) continue;
            const std::string path = element["cPath"].get<std::string>();
            const int index = element.value("idx", 0);
            const std::string where = "'" + path + "' at " + std::to_string(index);
            const json* before = ContainerAt(oldStory, path);
            const json* now = ContainerAt(newStory, path);
            std::string why;
            if (!now)
                why = "the new story has no such place";
            else if (before && !SamePrefix(*before, *now, index))
                why = "the content before it changed";
            else if (!before)
                why = "the old story has no such place";  // a save of another build: trust nothing
            if (why.empty()) {
                out.kept.push_back(where);
                continue;
            }
            const auto place = EnclosingPlace(newStory, path);
            out.moves.push_back({where, place.value_or(""), why});
            if (!place) {
                out.lost = true;
                continue;
            }
            element["cPath"] = *place;
            element["idx"] = 0;
            moved = true;
        }
        // The last content shown no longer says where the thread stands.
        if (moved) thread.erase("previousContentObject");
    }

    void Flow(json& flow) {
        if (flow.contains("callstack") && flow["callstack"].contains("threads"))
            for (json& thread : flow["callstack"]["threads"]) Thread(thread);
        if (flow.contains("choiceThreads") && flow["choiceThreads"].is_object())
            for (auto& [key, thread] : flow["choiceThreads"].items()) Thread(thread);
        if (!flow.contains("currentChoices")) return;
        // Options that lead where the new story has nothing are dropped; the story offers its own again.
        json kept = json::array();
        for (json& choice : flow["currentChoices"]) {
            const std::string target = choice.value("targetPath", "");
            if (ContainerAt(newStory, target)) {
                if (choice.contains("threadAtGeneration")) Thread(choice["threadAtGeneration"]);
                kept.push_back(choice);
            } else {
                out.moves.push_back({"option '" + choice.value("text", "") + "' to '" + target + "'", "", "the new story has no such place"});
                out.lost = true;
            }
        }
        flow["currentChoices"] = kept;
    }
};

const char* kRestorePoints[] = {"current.dt", "episode.dt"};

// Loads the migrated state into the new story and plays one step: a line, or the first option.
std::string PlayOn(const std::string& newStory, const std::string& state) {
    Ink::Story story(newStory);
    story.allowExternalFunctionFallbacks = true;
    story.state().LoadJson(state);
    if (story.canContinue()) {
        std::string line = story.Continue();
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        if (story.hasError()) throw Engine::InvalidProgramError(story.currentErrors().front());
        return "plays on with \"" + line + "\"";
    }
    if (!story.currentChoices().empty()) return "plays on at a choice of " + std::to_string(story.currentChoices().size()) + " option(s)";
    return "plays on to the story's end";
}

}  // namespace

Migration MigrateState(const std::string& stateJson, const std::string& oldStory, const std::string& newStory) {
    json state = json::parse(stateJson, nullptr, false);
    if (state.is_discarded() || !state.is_object() || !state.contains("flows") || !state["flows"].is_object())
        throw Engine::ArgumentError("not a story state");
    const json before = json::parse(oldStory), now = json::parse(newStory);
    Migration out;
    Migrator migrator{before, now, out};
    for (auto& [name, flow] : state["flows"].items()) migrator.Flow(flow);
    out.state = state.dump();
    return out;
}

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
    std::sort(stories.begin(), stories.end());
    int unchanged = 0, moved = 0, failed = 0;
    for (const fs::path& story : stories)
        for (const char* name : kRestorePoints) {
            const fs::path file = story / name;
            if (!fs::is_regular_file(file, ec)) continue;
            const std::string at = file.string() + ": ";
            try {
                const json point = json::parse(Managers::FileManager::DecodeFile(file, key));
                const std::string state = point.at("ink").at("state").get<std::string>();
                if (state.empty()) {
                    out << at << "no story state (the episode starts over)\n";
                    ++unchanged;
                    continue;
                }
                const Migration m = MigrateState(state, oldStory, newStory);
                for (const std::string& k : m.kept) out << at << "keeps " << k << "\n";
                for (const Move& mv : m.moves)
                    out << at << (mv.to.empty() ? "loses " + mv.from : "moves " + mv.from + " to '" + mv.to + "'") << " (" << mv.why
                        << ")\n";
                if (m.lost) {
                    out << at << "does not play on: the new story has no knot around a position (the game falls back"
                               " to the episode's checkpoint or start)\n";
                    ++failed;
                    continue;
                }
                out << at << PlayOn(newStory, m.state) << (m.moves.empty() ? "\n" : " after the move\n");
                ++(m.moves.empty() ? unchanged : moved);
            } catch (const std::exception& e) {
                out << at << "does not load: " << e.what() << "\n";
                ++failed;
            }
        }
    out << unchanged + moved + failed << " restore point(s): " << unchanged << " play on as they are, " << moved
        << " after moving, " << failed << " do not\n";
    return failed ? 1 : 0;
}

}  // namespace Kalvo::SaveCompat
