#pragma once
// What a JSON value may put into a field, shared by the two readers so they agree: a value of the
// wrong kind, a fraction or a number the field cannot hold leaves the field as it was and is
// logged with the field's name and the value; null reads as a missing key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialize/JsonDocument.h"

namespace Engine::FieldRules {

// One JSON value as a reader sees it.
struct Seen {
    JsonDocument::EKind kind = JsonDocument::EKind::Null;
    std::int64_t i = 0;   // Int
    std::uint64_t u = 0;  // UInt (above the int64 range)
    double d = 0;         // Double
    std::string_view s;   // String
};

// Each stores the value in `out` and answers nullopt when it fits, else says why not and leaves
// `out` alone. Null fits nothing and says nothing.
std::optional<std::string> Bool(const Seen& value, bool& out);
std::optional<std::string> Integer(const Seen& value, std::int64_t& out, std::int64_t min, std::int64_t max);
std::optional<std::string> Number(const Seen& value, double& out);
// The reason a value is not of `kind` (nullopt for null); `what` names the kind ("a text").
std::optional<std::string> Kind(const Seen& value, JsonDocument::EKind kind, std::string_view what);

// Logs the refusal: `path` is the field ("items[2].name").
void Report(std::string_view path, const Seen& value, std::string_view why);

}  // namespace Engine::FieldRules
