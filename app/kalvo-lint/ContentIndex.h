#pragma once
// What the content folder offers the story: catalog addresses and scenes, person assets with
// their sprite groups, view filters, prices and story sound clips.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace KalvoLint {

struct PersonSprites {
    std::string address;                               // "persons/<id>" or a raced variant
    std::map<std::string, std::set<std::string>> groups; // group id → sprite ids
};

// What a scene offers the story commands that run in it.
struct SceneInfo {
    std::set<std::string> rootTags;                             // e.g. "TimelineController", "Minigame"
    std::map<std::string, std::set<std::string>> timelines;     // timeline id → section names
    std::set<std::string> clips;                                 // what its sound provider offers the story
};

class ContentIndex {
public:
    // Reads "catalog.json" and the files it names; problems are collected in `problems`.
    static ContentIndex Load(const std::filesystem::path& contentDir);

    bool HasAddress(const std::string& address) const { return _addresses.contains(address); }
    bool IsScene(const std::string& key) const { return _scenes.contains(key); }
    const SceneInfo* Scene(const std::string& key) const;
    // Every asset of the person: the plain one, or one per race for race-dependent persons.
    std::vector<const PersonSprites*> PersonAssets(const std::string& person) const;
    bool HasFilter(const std::string& id) const { return _filters.contains(id); }
    bool HasFilters() const { return _filtersLoaded; }
    std::optional<int> Price(const std::string& item) const;
    bool HasPrices() const { return _pricesLoaded; }
    bool HasClip(const std::string& name) const { return _clips.contains(name); }
    // The interface text table: keys upper-cased, only rows the game keeps (every language filled).
    bool HasTextTable() const { return _textTableLoaded; }
    bool HasTextKey(const std::string& key) const;
    const std::string& TextTable() const { return _textTable; }

    std::vector<std::string> problems;

    // The price list text format: id [price]; blank lines skipped, 3+ fields ignored, first wins.
    static std::map<std::string, int> ParsePriceList(const std::string& text);

private:
    void LoadTextTable(const std::filesystem::path& resourcesDir);

private:
    std::set<std::string> _addresses;
    std::map<std::string, SceneInfo> _scenes;
    std::map<std::string, PersonSprites> _persons;  // by address suffix
    std::set<std::string> _filters;
    std::map<std::string, int> _prices;
    std::set<std::string> _clips;
    std::set<std::string> _textKeys;
    std::string _textTable;
    bool _textTableLoaded = false;
    bool _filtersLoaded = false;
    bool _pricesLoaded = false;
};

}  // namespace KalvoLint
