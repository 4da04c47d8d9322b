/*
 * Parses the CSV table at construction into a dictionary from upper-cased key to that row's texts,
 * and keeps the header row as the list of languages. ChangeLang turns a language id into a column
 * index, which GetString applies to the row it finds. The pseudo language reads the source column
 * and has its texts altered by Shown on the way out. Until the first ChangeLang the index is 0, so
 * lookups read the first language column.
 */
#include "game/localization/UILocalizationManager.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/localization/LocalizationCsv.h"
#include "game/localization/LocalizationDefault.h"
#include "game/localization/LocalizationTableProvider.h"
#include "game/localization/PseudoLocalization.h"

namespace Kalvo::Managers {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Joined(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? ", " : "") + cells[i];
    return out;
}

Engine::TextAsset Table() {
    auto provider = Engine::Resources::Load<Model::DB::LocalizationTableProvider>("localization-provider");
    if (!provider) throw Engine::InvalidProgramError("can't find SO in Resources 'localization-provider'");
    if (!provider->tableUI.loaded)
        throw Engine::InvalidProgramError("can't find localization table '" + provider->tableUI.path + "' in Resources");
    return provider->tableUI;
}

}  // namespace

UILocalizationManager::UILocalizationManager() : Manager(this) {
    const Engine::TextAsset table = Table();
    // Parse knows only the row and line of an error, so the table's path is put in front here.
    try {
        Load(table.text);
    } catch (const Engine::ArgumentError& e) {
        throw Engine::ArgumentError("localization table '" + table.path + "': " + e.what());
    }
}

UILocalizationManager::UILocalizationManager(std::string_view tableText) : Manager(this) { Load(tableText); }

void UILocalizationManager::Load(std::string_view tableText) {
    auto rows = Localization::LocalizationCsv::Parse(tableText);
    _dict.clear();
    _dict.reserve(32);
    _mapLanguages = rows.empty() ? std::vector<std::string>{} : rows[0];
    for (std::size_t r = 1; r < rows.size(); ++r) {
        auto& row = rows[r];
        const bool anyFilled = std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); });
        // Spacer rows and rows whose key starts with "//" are skipped. anyFilled is tested first
        // because a row without cells has no row[0].
        if (!anyFilled || row[0].starts_with("//")) continue;
        const bool anyEmpty = std::any_of(row.begin(), row.end(), [](const std::string& c) { return c.empty(); });
        // One empty cell drops the whole row, its filled languages included.
        if (anyEmpty) {
            CLog::Error("Ignoring partial filled row (" + std::to_string(r) +
                        "). Line should be completed or totally empty");
            continue;
        }
        // The key cell is cut off, so text 0 belongs to header cell 1. A repeated key replaces the
        // earlier row.
        _dict[Utils::SHash(Upper(row[0]))] = std::vector<std::string>(row.begin() + 1, row.end());
    }
}

// An unknown key, an invalid key and a row too short for the current language share one exit: the
// info line and NOKEY.
std::string UILocalizationManager::GetString(const Utils::SHash& key) const {
    if (auto it = _dict.find(key); it != _dict.end() && key.IsValid()) {
        // A row shorter than the header has no text in the later languages.
        if (static_cast<std::size_t>(_indexLanguage) < it->second.size())
            return Shown(it->second[static_cast<std::size_t>(_indexLanguage)]);
    }
    CLog::Info("can't find key with id " + key.ToString(), "magenta");
    return NOKEY;
}

std::string UILocalizationManager::GetString(std::string_view key) const {
    if (key.empty()) return GetString(Utils::SHash());
    return GetString(Utils::SHash(key));
}

// For carId "c1" the key is CAR_NAME_C1, in the upper case the table uses.
std::string UILocalizationManager::GetNameCar(std::string_view carId) const { return GetString("CAR_NAME_" + Upper(carId)); }

std::string UILocalizationManager::GetNamePerson(std::string_view personId) const {
    return GetString("PERSON_NAME_" + Upper(personId));
}

std::string UILocalizationManager::ContentLangID() const {
    return _pseudo ? std::string(Localization::kPseudoSource) : _langID;
}

std::string UILocalizationManager::Shown(std::string_view text) const {
    return _pseudo ? Localization::Pseudo(text) : std::string(text);
}

void UILocalizationManager::ChangeLang(std::string_view langID) {
    std::string id = langID.empty() ? Localization::LocalizationDefault::SystemLangID() : std::string(langID);
    const bool pseudo = id == Localization::kPseudoLanguage;
    const std::string column = pseudo ? std::string(Localization::kPseudoSource) : id;
    // Only the language columns count: the key column's name is not a language.
    auto it = _mapLanguages.empty() ? _mapLanguages.end()
                                    : std::find(_mapLanguages.begin() + 1, _mapLanguages.end(), column);
    if (it == _mapLanguages.end())
        throw Engine::ArgumentError("lang with id '" + id + "' was not found in (" + Joined(_mapLanguages) + ")");
    // The header counts the key column, the stored rows do not: with the header key, en, ru the id
    // "ru" stands at 2 and becomes index 1.
    _indexLanguage = static_cast<int>(it - _mapLanguages.begin()) - 1;
    _pseudo = pseudo;
    // The index and the pseudo flag must be set by now, since listeners fetch their texts through
    // GetString during this call.
    OnLanguageChanged();
    _langID = id;
    CLog::Info("language changed to " + id, "yellow");
}

}  // namespace Kalvo::Managers
