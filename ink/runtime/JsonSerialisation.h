#pragma once
// Conversion between JSON and runtime values, output items and choices, in the reference format.
#include "ink/runtime/Choice.h"
#include "ink/runtime/Flow.h"
#include "ink/runtime/Json.h"
#include "ink/runtime/NameTable.h"
#include "ink/runtime/Value.h"

namespace Ink {

struct StoryContent;

void WriteValueJson(JsonWriter& w, const Value& v);
// Throws FormatError when the token is not a value.
Value ReadValueJson(const JsonDocument& doc, const JsonValue& token, NameTable& names);

void WriteOutputItemJson(JsonWriter& w, const OutputItem& item);
OutputItem ReadOutputItemJson(const JsonDocument& doc, const JsonValue& token);

}  // namespace Ink
