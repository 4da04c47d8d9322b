#pragma once
// The finished episodes per story, one record each: "<story>/<episode>/<episode>..." in lower
// case, episodes in the order they were first finished.
#include <string>
#include <string_view>
#include <vector>

namespace Kalvo::Model {

class EpisodeEndTracker {
public:
    // True the first time this story's episode is recorded.
    bool TryAdd(std::string_view story, std::string_view episode);
    std::vector<std::string> ToArray() const { return _recordLs; }
    void FromArray(const std::vector<std::string>& records) { _recordLs = records; }

private:
    std::vector<std::string> _recordLs;
};

}  // namespace Kalvo::Model
