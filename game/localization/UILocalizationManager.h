#pragma once
// Interface texts by key in the current language, from the built-in CSV table; announces changes
// of language to the text components on screen.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/async/Event.h"
#include "game/core/Manager.h"
#include "game/core/SHash.h"

namespace Kalvo::Managers {

class UILocalizationManager final : public Manager {
public:
    static constexpr const char* NOKEY = "[K^N^F]";

    // Loads the table named by the built-in resource "localization-provider"; a missing provider
    // or table is an InvalidProgramError. No language is chosen yet.
    UILocalizationManager();
    // The same from a table's text (tools and tests).
    explicit UILocalizationManager(std::string_view tableText);

    // The key's text in the current language; NOKEY (and an info line) for an unknown key.
    // Keys are compared exactly: the table stores them upper-cased.
    std::string GetString(const Utils::SHash& key) const;
    std::string GetString(std::string_view key) const;
    std::string GetNameCar(std::string_view carId) const;
    std::string GetNamePerson(std::string_view personId) const;

    // An empty id picks the system default; "pseudo" the source language's texts made longer
    // (Localization::Pseudo). An id missing from the header is an ArgumentError and changes
    // nothing. Listeners run before LangID changes.
    void ChangeLang(std::string_view langID);
    bool IsLanguageRu() const { return _langID == "ru"; }
    // The current language id; empty until the first change.
    const std::string& LangID() const { return _langID; }
    // The language whose content is shown: LangID, or the source of the pseudo texts.
    std::string ContentLangID() const;
    bool IsPseudo() const { return _pseudo; }
    // A text of the story or the content as the current language shows it: pseudo texts lengthened.
    std::string Shown(std::string_view text) const;
    // The header row, key column included.
    const std::vector<std::string>& Languages() const { return _mapLanguages; }

    Engine::Event<> OnLanguageChanged;

private:
    void Load(std::string_view tableText);

    int _indexLanguage = 0;
    std::vector<std::string> _mapLanguages;
    std::unordered_map<Utils::SHash, std::vector<std::string>> _dict;
    std::string _langID;
    bool _pseudo = false;
};

}  // namespace Kalvo::Managers
