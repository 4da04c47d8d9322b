/*
 * Looks up a word in the interface language and gives the English one when there is no
 * localization manager, no language set or no entry for the key.
 */
#include "game/dialog/ReadingWords.h"

#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"

namespace Kalvo::View::DialogSystem {

std::string Word(std::string_view key, std::string_view english) {
    const auto* loc = Managers::Manager::UILocalization();
    if (!loc || loc->LangID().empty()) return std::string(english);
    std::string word = loc->GetString(key);
    return word == Managers::UILocalizationManager::NOKEY ? std::string(english) : word;
}

}  // namespace Kalvo::View::DialogSystem
