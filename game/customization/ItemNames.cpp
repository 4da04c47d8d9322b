/*
 * Turns ids into display text: the three public lookups differ only in their key prefix and share
 * one routine, which tries the localization table first and falls back to spelling the id out as
 * words.
 */
#include "game/customization/ItemNames.h"

#include <cctype>

#include "game/localization/UILocalizationManager.h"

namespace Kalvo::View::Customization::ItemNames {

namespace {

std::string Localized(const char* prefix, const Utils::SHash& id) {
    // An invalid id gives an empty string, with neither a lookup nor a fallback.
    if (!id.IsValid()) return {};
    std::string key = prefix;
    // toupper is not defined for negative values, which a plain char can hold, hence the cast
    // through unsigned char.
    for (char c : id.ToString()) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // With no localization manager the id is shown as words, just as for a key the table lacks.
    if (auto* texts = Managers::Manager::UILocalization()) {
        std::string text = texts->GetString(std::string_view(key));
        if (text != Managers::UILocalizationManager::NOKEY) return text;
    }
    return Words(id.ToString());
}

}  // namespace

std::string Words(const std::string& id) {
    std::string s = id;
    for (char& c : s)
        if (c == '_' || c == '-') c = ' ';
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string Category(const Utils::SHash& category) { return Localized("CUST_BUTTON_", category); }
std::string Name(const Utils::SHash& item) { return Localized("CUST_ITEM_", item); }
std::string Car(const Utils::SHash& car) { return Localized("CAR_NAME_", car); }

}  // namespace Kalvo::View::Customization::ItemNames
