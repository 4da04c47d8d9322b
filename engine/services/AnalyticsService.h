#pragma once
// The analytics service: custom events, each a name with named values (texts or integers), kept
// as JSON lines in "analytics.jsonl" of the data folder. Nothing leaves the machine.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

using AnalyticsValue = std::variant<std::string, std::int32_t, std::int64_t>;
// Named values in the order they were added.
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

enum class AnalyticsResult { Ok = 0, InvalidData = 1, StorageFailed = 2 };

const char* ToString(AnalyticsResult result);

class AnalyticsService {
public:
    // InvalidData for an empty event name or value name; StorageFailed when the file is not written.
    static AnalyticsResult CustomEvent(std::string_view name, const AnalyticsValues& values);
    static std::filesystem::path File();
};

}  // namespace Engine
