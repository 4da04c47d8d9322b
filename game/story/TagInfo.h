#pragma once
// One tag of a story line, as found by a look-up: its key, its value and whether it was there.
#include <optional>
#include <string>

namespace Kalvo::Model::Ink {

struct TagInfo {
    std::optional<std::string> tag;
    std::optional<std::string> value;
    bool tagFound = false;

    static TagInfo Empty() { return {}; }
};

}  // namespace Kalvo::Model::Ink
