#pragma once
// The language the game starts in: the device's system language when the table maps it, else "en".
#include <string>

namespace Kalvo::Localization {

class LocalizationDefault {
public:
    static constexpr const char* defaultID = "en";

    // The device's language as a lower-case ISO 639 code ("ru", "be", "fr"), from the first of
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG that names one; empty when none does.
    static std::string SystemLanguage();
    // Russian and Belarusian map to "ru"; anything else is defaultID. Logs the id on every call.
    static std::string SystemLangID();
    static bool IsSystemLangRu();
};

}  // namespace Kalvo::Localization
