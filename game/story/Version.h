#pragma once
// A dotted numeric version ("1.2", "1.2.7"), ordered part by part from the left.
#include <compare>
#include <string>

#include "game/core/SHash.h"

namespace Kalvo::Utils {

class Version {
public:
    explicit Version(SHash text) : _hash(text) {}
    explicit Version(std::string_view text) : _hash(text) {}

    // The first differing part decides; when one is a prefix of the other, more parts is greater.
    // A part that is not a number is an ArgumentError.
    std::strong_ordering operator<=>(const Version& other) const;
    // Every common part equal; with `exact` the part counts must agree too.
    bool Equals(const Version& other, bool exact = false) const;
    bool operator==(const Version& other) const { return Equals(other, true); }

    // Whether the first two parts agree as texts, as a story version names its compatible saves.
    static bool SameMinor(std::string_view a, std::string_view b);

    const std::string& ToString() const { return _hash.ToString(); }

private:
    SHash _hash;
};

}  // namespace Kalvo::Utils
