/*
 * Builds an in-memory index of a content folder from its catalog and answers lookups against it.
 * Load walks the catalog entries once and sends each to the scene, person, filter or price reader
 * by its path suffix or address, then gathers the story sound clips and the keys of the
 * localization table. A scene, person, filter or price file that cannot be read or parsed is noted
 * in `problems` and the walk goes on, so an index may be partly filled. The loaded flags tell a
 * table that was read from one that was not.
 */
#include "ContentIndex.h"
#include "TextRules.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "game/localization/LocalizationCsv.h"
#include "game/story/InkGrammar.h"

namespace KalvoLint {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
// Turns a read error into an empty result, so callers handle an absent and an unreadable file in
// one branch.
std::optional<std::string> ReadFile(const fs::path& file) {
    try {
        return Engine::TryReadFile(file);
    } catch (const Engine::IOError&) {
        return std::nullopt;
    }
}

// Takes an id written either as a plain string or as an object with a "_str" string; any other
// shape gives an empty string instead of an error.
std::string HashText(const json& value) {
    if (value.is_object() && value.contains("_str") && value["_str"].is_string()) return value["_str"].get<std::string>();
    if (value.is_string()) return value.get<std::string>();
    return {};
}

// Empty parts are dropped, so a run of separators counts as one: "hat  30" split at spaces gives
// "hat" and "30".
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no separator after it, so the loop has not stored it yet.
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// The root tags of a scene and its timelines: every object below the "TimelineController" root that
// carries a LoopController, by object name, with the LoopController's sections.
SceneInfo ReadScene(const json& doc) {
    SceneInfo info;
    std::map<long, const json*> byId;
    std::set<long> children;
    if (!doc.contains("objects") || !doc["objects"].is_array()) throw std::runtime_error("the scene has no \"objects\" array");
    // Pointers into the document itself (value() would hand out a temporary copy).
    for (const json& o : doc["objects"]) {
        // An object without an id is filed under -1, and a repeated id keeps the later object.
        byId[o.value("id", -1L)] = &o;
        for (const json& c : o.value("children", json::array()))
            if (c.is_number_integer()) children.insert(c.get<long>());
    }
    std::vector<const json*> below;
    for (const auto& [id, o] : byId) {
        // A root is an object that no other lists as a child, which is why the pass above has to
        // collect all child ids first.
        if (children.contains(id)) continue;
        const std::string tag = o->value("tag", "");
        if (tag.empty()) continue;
        info.rootTags.insert(tag);
        if (tag == "SoundProvider")
            for (const json& c : o->value("components", json::array()))
                if (c.value("type", "") == "SceneAudioClipProvider")
                    for (const json& clip : c.value("fields", json::object()).value("_clips", json::array()))
                        if (clip.is_string()) info.clips.insert(fs::path(clip.get<std::string>()).stem().string());
        if (tag == "TimelineController") below.push_back(o);
    }
    // Objects still to visit wait in `below`; `seen` makes the walk end even if the child lists
    // form a loop, and visits an object with two parents once.
    std::set<const json*> seen;
    while (!below.empty()) {
        const json* o = below.back();
        below.pop_back();
        if (!seen.insert(o).second) continue;
        for (const json& c : o->value("components", json::array())) {
            if (c.value("type", "") != "LoopController") continue;
            // The entry is made before any section is read, so a timeline without sections is
            // still known by name. Objects of the same name pool their sections.
            auto& sections = info.timelines[o->value("name", "")];
            for (const json& s : c.value("fields", json::object()).value("sections", json::array()))
                sections.insert(s.value("name", ""));
        }
        for (const json& c : o->value("children", json::array()))
            if (auto it = byId.find(c.is_number_integer() ? c.get<long>() : -1L); it != byId.end())
                below.push_back(it->second);
    }
    return info;
}
}  // namespace

// Null means the catalog has no such scene; a scene whose file failed to load gives an empty
// SceneInfo instead. The pointer is into the index and must not outlive it.
const SceneInfo* ContentIndex::Scene(const std::string& key) const {
    auto it = _scenes.find(key);
    return it == _scenes.end() ? nullptr : &it->second;
}

std::map<std::string, int> ContentIndex::ParsePriceList(const std::string& text) {
    std::map<std::string, int> prices;
    for (const std::string& raw : Split(text, '\n')) {
        const auto fields = Split(Trim(raw), ' ');
        if (fields.empty() || fields.size() > 2) continue;
        // An id alone on its line costs 999: "hat" gives 999, while "hat 30" has its second field
        // parsed.
        const int price = fields.size() == 2 ? Kalvo::Model::Ink::InkGrammar::ParseInt(fields[1]) : 999;
        // emplace leaves an existing key alone, which is what makes the first row for an id win.
        prices.emplace(fields[0], price);
    }
    return prices;
}

// Without a usable catalog this returns early with a single problem noted, and neither the sound
// clips nor the text table are looked at.
ContentIndex ContentIndex::Load(const fs::path& contentDir) {
    ContentIndex index;
    const auto catalogText = ReadFile(contentDir / "catalog.json");
    if (!catalogText) {
        index.problems.push_back("no catalog file " + (contentDir / "catalog.json").string());
        return index;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const json catalog = json::parse(*catalogText, nullptr, false);
    if (catalog.is_discarded() || !catalog.contains("entries")) {
        index.problems.push_back("malformed catalog file " + (contentDir / "catalog.json").string());
        return index;
    }
    for (const json& entry : catalog["entries"]) {
        const std::string address = entry.value("address", "");
        const std::string path = entry.value("path", "");
        if (address.empty()) continue;
        // Recorded before the file is opened, so HasAddress is true even for an entry whose file
        // is missing.
        index._addresses.insert(address);
        const fs::path file = contentDir / path;
        if (path.ends_with(".scene")) {
            // Creates the entry up front: a scene that fails to load still counts for IsScene,
            // with nothing in it.
            SceneInfo& scene = index._scenes[address];
            const auto text = ReadFile(file);
            if (!text) {
                index.problems.push_back("catalog entry '" + address + "' names a missing file " + path);
                continue;
            }
            try {
                // The parsed document is gone once this statement ends. ReadScene's pointers into
                // it stay local, and the result holds copied strings.
                scene = ReadScene(json::parse(*text));
            } catch (const std::exception& e) {
                index.problems.push_back("catalog entry '" + address + "': " + e.what());
            }
            continue;
        }
        const bool person = address.starts_with("persons/");
        const bool filters = address == "story/viewfilters";
        const bool prices = address == "story/prices";
        // For all other entries only the address matters, and their files are not opened.
        if (!person && !filters && !prices) continue;
        const auto text = ReadFile(file);
        if (!text) {
            index.problems.push_back("catalog entry '" + address + "' names a missing file " + path);
            continue;
        }
        try {
            // The price list is plain text, so it has to branch off before the JSON parse below.
            if (prices) {
                index._prices = ParsePriceList(*text);
                index._pricesLoaded = true;
                continue;
            }
            const json doc = json::parse(*text);
            if (filters) {
                for (const json& f : doc.value("_knownFilters", json::array())) index._filters.insert(HashText(f["hashID"]));
                // Set only after the whole list was read: an exception midway leaves HasFilters
                // false, though ids already inserted stay.
                index._filtersLoaded = true;
            } else {
                // Filled on the side and moved into the index at the end, so a malformed person
                // file adds no half-read person.
                PersonSprites sprites;
                sprites.address = address;
                for (const json& g : doc.value("_spriteGroups", json::array())) {
                    auto& group = sprites.groups[HashText(g["_hash"])];
                    for (const json& s : g.value("_sprites", json::array())) group.insert(HashText(s["_hash"]));
                }
                // Cuts the 8 characters of "persons/": "persons/anna-x" is filed as "anna-x", the
                // form PersonAssets searches.
                index._persons[address.substr(8)] = std::move(sprites);
            }
        } catch (const std::exception& e) {
            index.problems.push_back("catalog entry '" + address + "': " + e.what());
        }
    }
    // With an error code, a missing folder gives an empty range instead of an exception, and so no
    // clips.
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(contentDir / "Resources" / "Audio" / "Story", ec))
        if (f.path().extension() == ".wav") index._clips.insert(f.path().stem().string());
    index.LoadTextTable(contentDir / "Resources");
    return index;
}

// A missing provider file is passed over silently, while a malformed one or a missing table is
// noted as a problem. HasTextTable stays false in each of these cases.
void ContentIndex::LoadTextTable(const fs::path& resourcesDir) {
    const auto providerText = ReadFile(resourcesDir / "localization-provider.json");
    if (!providerText) return;
    const json provider = json::parse(*providerText, nullptr, false);
    if (provider.is_discarded() || !provider.is_object() || !provider.value("tableUI", json()).is_string()) {
        problems.push_back("malformed localization-provider.json");
        return;
    }
    // Stored before the table is read, so TextTable() can name the file even when reading it
    // fails.
    _textTable = provider["tableUI"].get<std::string>();
    const auto table = ReadFile(resourcesDir / _textTable);
    if (!table) {
        problems.push_back("no localization table " + _textTable);
        return;
    }
    try {
        const auto rows = Kalvo::Localization::LocalizationCsv::Parse(*table);
        // As the game reads it: comment rows, empty rows and rows with an empty cell are skipped.
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const auto& row = rows[r];
            if (row.empty() || row[0].starts_with("//")) continue;
            if (std::any_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); })) continue;
            std::string key = row[0];
            // The cast matters: toupper is undefined for negative values, which a plain char can
            // hold for non-ASCII bytes. HasTextKey must fold its argument the same way or lookups
            // would miss.
            for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            _textKeys.insert(key);
        }
        _textTableLoaded = true;
    } catch (const Engine::Error& e) {
        problems.push_back("localization table " + _textTable + ": " + e.what());
    }
}

bool ContentIndex::HasTextKey(const std::string& key) const {
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return _textKeys.contains(upper);
}

// The map is sorted, so all keys starting with "anna-" lie together and the scan can stop at the
// first that does not. The hyphen keeps "annabel" out of a search for "anna". The plain asset, if
// there is one, comes first.
std::vector<const PersonSprites*> ContentIndex::PersonAssets(const std::string& person) const {
    std::vector<const PersonSprites*> found;
    if (auto it = _persons.find(person); it != _persons.end()) found.push_back(&it->second);
    const std::string raced = person + "-";
    for (auto it = _persons.lower_bound(raced); it != _persons.end() && it->first.starts_with(raced); ++it)
        found.push_back(&it->second);
    return found;
}

// No value means the item is not listed; an item listed without a price gives 999.
std::optional<int> ContentIndex::Price(const std::string& item) const {
    auto it = _prices.find(item);
    if (it == _prices.end()) return std::nullopt;
    return it->second;
}

}  // namespace KalvoLint
