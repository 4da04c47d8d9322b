/*
 * Reads a language code from the environment's locale variables and maps it to a language id of
 * the game. SystemLanguage feeds SystemLangID, which feeds IsSystemLangRu. Nothing is cached, so
 * each call reads the environment again.
 */
#include "game/localization/LocalizationDefault.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <string_view>

#include "game/core/CLog.h"

namespace Kalvo::Localization {
namespace {

// "ru_RU.UTF-8", "be_BY", "fr:en" → "ru", "be", "fr"; "C" and "POSIX" name no language.
std::string LanguageCode(std::string_view locale) {
    // Without a colon find returns npos and substr keeps the whole string.
    locale = locale.substr(0, locale.find(':'));
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") return {};
    return code;
}

}  // namespace

std::string LocalizationDefault::SystemLanguage() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        // A value such as "C" is set but gives an empty code, so the search goes on to the next
        // variable.
        if (std::string code = LanguageCode(value); !code.empty()) return code;
    }
    return {};
}

std::string LocalizationDefault::SystemLangID() {
    static const std::map<std::string, std::string, std::less<>> bySystemLanguage = {
        {"ru", "ru"},  // Russian
        {"be", "ru"},  // Belarusian
    };
    auto it = bySystemLanguage.find(SystemLanguage());
    std::string id = it != bySystemLanguage.end() ? it->second : defaultID;
    CLog::Info("[Localization] Default language id: " + id);
    return id;
}

bool LocalizationDefault::IsSystemLangRu() { return SystemLangID() == "ru"; }

}  // namespace Kalvo::Localization
