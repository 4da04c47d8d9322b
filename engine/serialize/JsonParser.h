#pragma once
// A fast strict JSON parser into nlohmann::json for large texts (save files with an ink state
// inside): strings are copied in runs, not character by character. Same results as nlohmann's
// parser on valid input; malformed input answers nullopt.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Engine {

std::optional<nlohmann::json> ParseJson(std::string_view text);
// The top object of `text`; otherwise the ArgumentError of FromJson ("malformed JSON", ...).
nlohmann::json ParseJsonObject(std::string_view text);

}  // namespace Engine
