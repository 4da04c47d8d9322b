#pragma once
// Eight bytes at a time: which bytes of a word need a closer look. Shared by the JSON parser and
// writer, which copy plain runs of text a word at a time and stop only at those bytes.
#include <bit>
#include <cstdint>
#include <cstring>

namespace Engine::ByteScan {

constexpr std::uint64_t Bytes(std::uint8_t b) { return 0x0101010101010101ull * b; }

inline std::uint64_t Load(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    return x;
}

// High bit set in each zero byte of y; exact in every byte (no carry crosses a byte).
constexpr std::uint64_t ZeroBytes(std::uint64_t y) { return ~(((y & Bytes(0x7F)) + Bytes(0x7F)) | y) & Bytes(0x80); }

// Quote, backslash and control characters: the bytes a JSON string cannot hold as they are.
constexpr std::uint64_t Escaped(std::uint64_t x) {
    return ZeroBytes(x ^ Bytes('"')) | ZeroBytes(x ^ Bytes('\\')) | ZeroBytes(x & Bytes(0xE0));
}

// Those, and the bytes of multi-byte UTF-8 sequences (which a reader must validate).
constexpr std::uint64_t EscapedOrUtf8(std::uint64_t x) { return Escaped(x) | (x & Bytes(0x80)); }

// The position in memory of the first flagged byte of a non-zero mask.
inline int First(std::uint64_t mask) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(mask) / 8;
    else return std::countl_zero(mask) / 8;
}

}  // namespace Engine::ByteScan
