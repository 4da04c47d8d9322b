#pragma once
// The attribution service: in-app events, each a name with named texts, kept as JSON lines in
// "attribution.jsonl" of the data folder. Nothing leaves the machine.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

class AttributionService {
public:
    // A record that cannot be written is logged and dropped.
    static void TrackEvent(std::string_view name, const AttributionValues& values);
    static std::filesystem::path File();
};

}  // namespace Engine
