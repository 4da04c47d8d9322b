/*
 * Builds identifiers by interning their text and keeping the entry's id beside the pointer, so
 * equality and hashing need no string comparison. The empty value has neither pointer nor id.
 */
#include "game/core/SHash.h"

#include "engine/core/Errors.h"

namespace Kalvo::Utils {

namespace {
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

SHash::SHash(std::string_view text) {
    if (text.empty()) throw Engine::ArgumentError("is empty");
    _str = Engine::Intern(text);
    _pn_ = _str->id;
}

SHash::SHash(const char* text) {
    // This test must come first, since making a string_view from a null pointer is undefined.
    if (text == nullptr) throw Engine::ArgumentError("is null");
    *this = SHash(std::string_view(text));
}

const SHash SHash::None{};
const SHash SHash::Race{"race"};
const SHash SHash::Hair{"hair"};
const SHash SHash::HairType{"hair_type"};
const SHash SHash::HairColor{"hair_color"};
const SHash SHash::Face{"emotion"};
const SHash SHash::Body{"body"};
const SHash SHash::Performance{"performance"};

const std::string& SHash::ToString() const { return _str ? _str->text : emptyText(); }

std::vector<SHash> SHash::GetMany(const std::vector<std::string>& texts) {
    std::vector<SHash> out;
    out.reserve(texts.size());
    // One empty text throws and the whole call fails.
    for (const auto& t : texts) out.emplace_back(t);
    return out;
}

void SHash::Fields(Engine::Visitor& v) {
    std::string text = _str ? _str->text : std::string();
    v("_str", text);
    // On reading, the whole value is replaced so that the pointer and the id change together.
    if (v.Reading()) *this = text.empty() ? SHash() : SHash(text);
}

}  // namespace Kalvo::Utils
