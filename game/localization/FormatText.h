#pragma once
// Fills a localized format's numbered placeholders ("{0}", "{1}", ...) with texts; "{{" and "}}"
// stand for single braces. A placeholder beyond the arguments is an argument error naming the format.
#include <string>
#include <string_view>
#include <vector>

namespace Kalvo::Localization {

std::string FormatText(std::string_view format, const std::vector<std::string>& args);

}  // namespace Kalvo::Localization
