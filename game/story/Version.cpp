/*
 * Compares dotted versions by splitting them at the dots. Ordering and equality turn the parts
 * into integers on each call, so a malformed part fails at comparison, not construction; SameMinor
 * compares raw text and parses no numbers.
 */
#include "game/story/Version.h"

#include <vector>

#include "game/story/InkGrammar.h"

namespace Kalvo::Utils {

namespace {
std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t dot = text.find('.');
        // The views point into the caller's text, which must outlive them. Empty text still yields
        // one empty part.
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

std::vector<int> Numbers(std::string_view text) {
    std::vector<int> numbers;
    for (std::string_view part : Parts(text)) numbers.push_back(Model::Ink::InkGrammar::ParseInt(part));
    return numbers;
}
}  // namespace

std::strong_ordering Version::operator<=>(const Version& other) const {
    const std::vector<int> a = Numbers(ToString());
    const std::vector<int> b = Numbers(other.ToString());
    // "1.10" ranks above "1.9" because 10 > 9 as numbers. "1.2" against "1.2.7" finds no
    // difference here, and the part count decides.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return a[i] <=> b[i];
    return a.size() <=> b.size();
}

bool Version::Equals(const Version& other, bool exact) const {
    const std::vector<int> a = Numbers(ToString());
    const std::vector<int> b = Numbers(other.ToString());
    // Without exact, "1.2" equals "1.2.7".
    if (exact && a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool Version::SameMinor(std::string_view a, std::string_view b) {
    const auto pa = Parts(a);
    const auto pb = Parts(b);
    // A text of one part names no minor version and matches nothing.
    return pa.size() >= 2 && pb.size() >= 2 && pa[0] == pb[0] && pa[1] == pb[1];
}

}  // namespace Kalvo::Utils
