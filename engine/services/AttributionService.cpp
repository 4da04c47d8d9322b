/*
 * Writes each in-app event as one JSON line in which every value is a quoted text, so a price
 * passed as 12 is stored as "12"; an empty event name is written like any other.
 */
#include "engine/services/AttributionService.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/serialize/JsonWriter.h"
#include "engine/services/JsonLinesFile.h"

namespace Engine {

std::filesystem::path AttributionService::File() { return Paths::DataDir() / "attribution.jsonl"; }

void AttributionService::TrackEvent(std::string_view name, const AttributionValues& values) {
    std::string line = "{\"event\":";
    JsonWriter::AppendQuoted(line, name);
    line += ",\"values\":{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        JsonWriter::AppendQuoted(line, values[i].first);
        line += ':';
        JsonWriter::AppendQuoted(line, values[i].second);
    }
    line += "}}";
    // The method returns nothing, so this log entry is the only sign of a lost record.
    if (!JsonLinesFile::Append(File(), line))
        Log::Write(LogLevel::Warning, "attribution event '" + std::string(name) + "' not stored in " + File().string());
}

}  // namespace Engine
