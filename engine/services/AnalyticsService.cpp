/*
 * Turns each custom event into one line of JSON, such as {"event":"level","params":{"score":12}},
 * and appends it to a file in the data folder. The line is built completely in memory first, so an
 * event rejected at its third value leaves nothing behind in the file.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/core/Paths.h"
#include "engine/serialize/JsonWriter.h"
#include "engine/services/JsonLinesFile.h"

namespace Engine {

const char* ToString(AnalyticsResult result) {
    switch (result) {
        case AnalyticsResult::Ok: return "Ok";
        case AnalyticsResult::InvalidData: return "InvalidData";
        case AnalyticsResult::StorageFailed: return "StorageFailed";
    }
    return "?";
}

std::filesystem::path AnalyticsService::File() { return Paths::DataDir() / "analytics.jsonl"; }

AnalyticsResult AnalyticsService::CustomEvent(std::string_view name, const AnalyticsValues& values) {
    if (name.empty()) return AnalyticsResult::InvalidData;
    std::string line = "{\"event\":";
    JsonWriter::AppendQuoted(line, name);
    line += ",\"params\":{";
    bool first = true;
    // Values are written in the order given, and a repeated name is written again, not merged.
    for (const auto& [key, value] : values) {
        if (key.empty()) return AnalyticsResult::InvalidData;
        if (!first) line += ',';
        first = false;
        JsonWriter::AppendQuoted(line, key);
        line += ':';
        // Texts are quoted and both integer widths are written bare, so the text 7 and the number
        // 7 stay distinguishable.
        std::visit(
            [&line](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) JsonWriter::AppendQuoted(line, v);
                else line += std::to_string(v);
            },
            value);
    }
    line += "}}";
    return JsonLinesFile::Append(File(), line) ? AnalyticsResult::Ok : AnalyticsResult::StorageFailed;
}

}  // namespace Engine
