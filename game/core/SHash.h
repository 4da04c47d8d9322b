#pragma once
// The game's identifier: a short text key compared, hashed and looked up by its interned id.
// Two words, no allocation on copy; only the text is serialized, as {"_str": text}.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/InternedString.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Utils {

class SHash {
public:
    constexpr SHash() = default;
    // Null (nullptr) or empty text raises an ArgumentError "is null" / "is empty".
    explicit SHash(std::string_view text);
    explicit SHash(const char* text);
    explicit SHash(const std::string& text) : SHash(std::string_view(text)) {}

    static const SHash None, Race, Hair, HairType, HairColor, Face, Body, Performance;

    // The interned id; 0 only for the empty value.
    std::int32_t propName() const { return _pn_; }
    bool IsValid() const { return _str != nullptr && _pn_ != 0; }
    // The text; empty for None.
    const std::string& ToString() const;
    std::string_view str() const { return _str ? std::string_view(_str->text) : std::string_view(); }

    friend bool operator==(const SHash& a, const SHash& b) { return a._pn_ == b._pn_; }
    bool Equals(const SHash& other) const { return *this == other; }

    static std::vector<SHash> GetMany(const std::vector<std::string>& texts);

    // Serialized as {"_str": text}; an empty text reads back as None.
    void Fields(Engine::Visitor& v);

private:
    const Engine::InternedString* _str = nullptr;
    std::int32_t _pn_ = 0;
};

}  // namespace Kalvo::Utils

template <>
struct std::hash<Kalvo::Utils::SHash> {
    std::size_t operator()(const Kalvo::Utils::SHash& h) const noexcept { return std::hash<std::int32_t>{}(h.propName()); }
};
