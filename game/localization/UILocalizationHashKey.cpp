/*
 * Builds the lookup key from two upper-cased parts, because the table stores its keys upper-cased.
 */
#include "game/localization/UILocalizationHashKey.h"

#include <cctype>


namespace Kalvo::Localization {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace


// The base Start also calls UpdateText; it is left out here because the key is not combined yet.
void UILocalizationHashKey::Start() { Subscribe(); }

void UILocalizationHashKey::SetHashKey(const Utils::SHash& hash) {
    const std::string combined = Upper(_key.str()) + Upper(hash.str());
    _combinedKey = combined.empty() ? Utils::SHash() : Utils::SHash(combined);
    UpdateText();
}

}  // namespace Kalvo::Localization
