#pragma once
// The strict JsonDocument parser with its result as nlohmann::json, for code that wants a DOM.
// Same results as nlohmann's parser on valid input, except that a number beyond the range of a
// double ("1e400") reads as an infinity or zero where nlohmann's refuses the text; malformed input
// answers nullopt. Records are read faster straight from the document (JsonDocumentReader,
// ParseJsonInto).
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace Engine {

std::optional<nlohmann::json> ParseJson(std::string_view text);
// The top object of `text`; otherwise the ArgumentError of FromJson ("malformed JSON", ...).
nlohmann::json ParseJsonObject(std::string_view text);

}  // namespace Engine
