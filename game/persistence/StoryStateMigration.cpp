/*
 * Carries a saved story state from one compiled story to another. Each flow's threads are walked,
 * and every call-stack position is looked up in both stories: it is kept when the content before
 * it is the same, otherwise moved to the start of the nearest enclosing knot or stitch. Options
 * whose target is gone are removed. Migrator edits the parsed state in place while it records kept
 * and moved positions in the StoryMigration, so the state is turned back into text only after the
 * last flow.
 */
#include "game/persistence/StoryStateMigration.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Kalvo::Persistence {

using nlohmann::json;

namespace {

// Empty parts are kept: "a.b" gives "a" and "b", "a." gives "a" and an empty part, and an empty
// path gives one empty part.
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

// Tells knot and stitch names from the other parts of a path: "0" is an index and "c-1" has a
// hyphen, so neither passes. Bytes from 0x80 up are accepted so that UTF-8 names count.
bool IsIdentifier(const std::string& s) {
    return !s.empty() && !IsIndex(s) &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; });
}

// The container at a path in a compiled story's JSON: an array whose last element, when it is an
// object, holds the named content.
const json* ContainerAt(const json& story, const std::string& path) {
    const json* at = &story.at("root");
    // The empty path means the root itself; split up, it would be looked up as a content name of
    // no characters.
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
            // contains must come before named[part], because operator[] on a const object requires
            // the key to exist. Flags sit in the same object but are not arrays, so they are not
            // taken for containers.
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
    // The index may stand just past the last plain element but no further. In ["^a", "\n", null]
    // two elements are plain, so index 2 can match and index 3 cannot.
    if (plain(a) < n || plain(b) < n) return false;
    // Nested containers compare by their whole content, so a change deep inside an earlier element
    // counts too. At index 0 nothing is compared.
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The nearest knot or stitch around a path that the story has: "knot.stitch", "knot" or none.
std::optional<std::string> EnclosingPlace(const json& story, const std::string& path) {
    const auto parts = Components(path);
    if (parts.empty() || !IsIdentifier(parts[0]) || !ContainerAt(story, parts[0])) return std::nullopt;
    // "knot.stitch.0.3" gives "knot.stitch" when the story still has that stitch, otherwise
    // "knot"; "knot.0.c-1" gives "knot", as its second part is an index.
    if (parts.size() > 1 && IsIdentifier(parts[1]) && ContainerAt(story, parts[0] + "." + parts[1])) return parts[0] + "." + parts[1];
    return parts[0];
}

struct Migrator {
    const json& oldStory;
    const json& newStory;
    StoryMigration& out;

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
            // With no enclosing place the position stays as it was in the state; the move is
            // recorded with an empty destination and the result is marked lost.
            if (!place) {
                out.lost = true;
                continue;
            }
            // An index is valid only within its own container, so it restarts at 0:
            // "knot.stitch.0.3" at 5 becomes "knot.stitch" at 0.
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
            // Only the target's existence is tested, not whether its content changed. An option
            // without a targetPath asks for the empty path, finds the root and is kept.
            if (ContainerAt(newStory, target)) {
                // Migrated before the push, because push_back copies the option and later edits
                // would miss the kept one.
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

}  // namespace

namespace {

StoryMigration Migrate(const std::string& stateJson, const json& before, const json& now) {
    // With exceptions off, malformed text gives a discarded value, so it ends in the same
    // ArgumentError as JSON of the wrong shape.
    json state = json::parse(stateJson, nullptr, false);
    if (state.is_discarded() || !state.is_object() || !state.contains("flows") || !state["flows"].is_object())
        throw Engine::ArgumentError("not a story state");
    StoryMigration out;
    Migrator migrator{before, now, out};
    for (auto& [name, flow] : state["flows"].items()) migrator.Flow(flow);
    out.state = state.dump();
    return out;
}

}  // namespace

StoryMigration MigrateStoryState(const std::string& stateJson, const std::string& oldStory, const std::string& newStory) {
    return Migrate(stateJson, json::parse(oldStory), json::parse(newStory));
}

// With one story on both sides the content always matches, so a position moves only when its
// container is gone or its index lies beyond the container's plain content.
StoryMigration MigrateStoryState(const std::string& stateJson, const std::string& story) {
    const json parsed = json::parse(story);
    return Migrate(stateJson, parsed, parsed);
}

}  // namespace Kalvo::Persistence
