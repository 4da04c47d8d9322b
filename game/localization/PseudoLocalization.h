#pragma once
// The "pseudo" language for testing layouts before translators deliver: every text of the source
// language with its letters accented and 40% longer, in brackets, so a text cut off, a string
// left out of the table and a panel too small for a longer language show at a glance. Markup,
// placeholders and line breaks are kept as they are.
#include <string>
#include <string_view>

namespace Kalvo::Localization {

inline constexpr std::string_view kPseudoLanguage = "pseudo";
// The column of the table the pseudo texts are made from.
inline constexpr std::string_view kPseudoSource = "en";

std::string Pseudo(std::string_view text);

}  // namespace Kalvo::Localization
