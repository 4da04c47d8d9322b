#include "ContentIndex.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/story/InkGrammar.h"

namespace KalvoLint {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string HashText(const json& value) {
    if (value.is_object() && value.contains("_str") && value["_str"].is_string()) return value["_str"].get<std::string>();
    if (value.is_string()) return value.get<std::string>();
    return {};
}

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
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::map<std::string, int> ContentIndex::ParsePriceList(const std::string& text) {
    std::map<std::string, int> prices;
    for (const std::string& raw : Split(text, '\n')) {
        const auto fields = Split(Trim(raw), ' ');
        if (fields.empty() || fields.size() > 2) continue;
        const int price = fields.size() == 2 ? Kalvo::Model::Ink::InkGrammar::ParseInt(fields[1]) : 999;
        prices.emplace(fields[0], price);
    }
    return prices;
}

ContentIndex ContentIndex::Load(const fs::path& contentDir) {
    ContentIndex index;
    const auto catalogText = ReadFile(contentDir / "catalog.json");
    if (!catalogText) {
        index.problems.push_back("no catalog file " + (contentDir / "catalog.json").string());
        return index;
    }
    const json catalog = json::parse(*catalogText, nullptr, false);
    if (catalog.is_discarded() || !catalog.contains("entries")) {
        index.problems.push_back("malformed catalog file " + (contentDir / "catalog.json").string());
        return index;
    }
    for (const json& entry : catalog["entries"]) {
        const std::string address = entry.value("address", "");
        const std::string path = entry.value("path", "");
        if (address.empty()) continue;
        index._addresses.insert(address);
        const fs::path file = contentDir / path;
        if (path.ends_with(".scene")) {
            index._scenes.insert(address);
            continue;
        }
        const bool person = address.starts_with("persons/");
        const bool filters = address == "story/viewfilters";
        const bool prices = address == "story/prices";
        if (!person && !filters && !prices) continue;
        const auto text = ReadFile(file);
        if (!text) {
            index.problems.push_back("catalog entry '" + address + "' names a missing file " + path);
            continue;
        }
        try {
            if (prices) {
                index._prices = ParsePriceList(*text);
                index._pricesLoaded = true;
                continue;
            }
            const json doc = json::parse(*text);
            if (filters) {
                for (const json& f : doc.value("_knownFilters", json::array())) index._filters.insert(HashText(f["hashID"]));
                index._filtersLoaded = true;
            } else {
                PersonSprites sprites;
                sprites.address = address;
                for (const json& g : doc.value("_spriteGroups", json::array())) {
                    auto& group = sprites.groups[HashText(g["_hash"])];
                    for (const json& s : g.value("_sprites", json::array())) group.insert(HashText(s["_hash"]));
                }
                index._persons[address.substr(8)] = std::move(sprites);
            }
        } catch (const std::exception& e) {
            index.problems.push_back("catalog entry '" + address + "': " + e.what());
        }
    }
    std::error_code ec;
    for (const auto& f : fs::recursive_directory_iterator(contentDir / "Resources" / "Audio" / "Story", ec))
        if (f.path().extension() == ".wav") index._clips.insert(f.path().stem().string());
    return index;
}

std::vector<const PersonSprites*> ContentIndex::PersonAssets(const std::string& person) const {
    std::vector<const PersonSprites*> found;
    if (auto it = _persons.find(person); it != _persons.end()) found.push_back(&it->second);
    const std::string raced = person + "-";
    for (auto it = _persons.lower_bound(raced); it != _persons.end() && it->first.starts_with(raced); ++it)
        found.push_back(&it->second);
    return found;
}

std::optional<int> ContentIndex::Price(const std::string& item) const {
    auto it = _prices.find(item);
    if (it == _prices.end()) return std::nullopt;
    return it->second;
}

}  // namespace KalvoLint
