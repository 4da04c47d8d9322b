#pragma once
// The dialog screen's own words (the history's, the reading settings', the emotions a screen
// reader says) in the interface language, from the localization table; the English word where
// there is no table or it lacks the key.
#include <string>
#include <string_view>

namespace Kalvo::View::DialogSystem {

std::string Word(std::string_view key, std::string_view english);

}  // namespace Kalvo::View::DialogSystem
