#include "engine/serialize/JsonStringEncoder.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/serialize/ByteScan.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KALVO_JSON_BLOCKS 1
#endif

namespace Engine::JsonStringEncoder {

namespace {

using namespace ByteScan;

// Bytes each byte adds when quoted: 1 for the two-character escapes, 5 for "\u00XX".
constexpr auto kExtra = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = 5;
    for (unsigned char c : {'"', '\\', '\n', '\r', '\t', '\b', '\f'}) t[c] = 1;
    return t;
}();

char* PutEscape(char* w, unsigned char c) {
    static constexpr char hex[] = "0123456789abcdef";
    *w++ = '\\';
    switch (c) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '\n': *w++ = 'n'; break;
        case '\r': *w++ = 'r'; break;
        case '\t': *w++ = 't'; break;
        case '\b': *w++ = 'b'; break;
        case '\f': *w++ = 'f'; break;
        default:
            *w++ = 'u';
            *w++ = '0';
            *w++ = '0';
            *w++ = hex[c >> 4];
            *w++ = hex[c & 15];
    }
    return w;
}

// Plain runs eight bytes at a time (the output left is never shorter than the input left, so the
// stores stay inside the room), until `p` reaches `stop`.
char* Scalar(char* w, const char*& pos, const char* stop) {
    const char* p = pos;
    while (stop - p >= 8) {
        const std::uint64_t x = Load(p);
        std::memcpy(w, &x, 8);
        const std::uint64_t e = Escaped(x);
        if (e == 0) {
            p += 8;
            w += 8;
            continue;
        }
        const int run = First(e);
        p += run;
        w = PutEscape(w + run, static_cast<unsigned char>(*p++));
    }
    for (; p < stop; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (kExtra[c]) w = PutEscape(w, c);
        else *w++ = static_cast<char>(c);
    }
    pos = p;
    return w;
}

#ifdef KALVO_JSON_BLOCKS

// For eight bytes whose quotes and backslashes are the bits of the index: shuffle indices that
// spread them out with a gap before each such byte (0x80 makes the gap zero), and the backslashes
// that fill the gaps.
struct Spread {
    std::array<std::array<std::uint8_t, 16>, 256> order;
    std::array<std::array<std::uint8_t, 16>, 256> slashes;
};
constexpr Spread kSpread = [] {
    Spread t{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned n = 0;
        for (auto& b : t.order[m]) b = 0x80;
        for (unsigned i = 0; i < 8; ++i) {
            if ((m >> i) & 1) t.slashes[m][n++] = '\\';
            t.order[m][n++] = static_cast<std::uint8_t>(i);
        }
    }
    return t;
}();

__attribute__((target("ssse3,popcnt"))) char* Blocks(char* w, const char* p, const char* end) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Signed compare: UTF-8 bytes are below the space too, and taken out again.
        const unsigned control = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, space))) &
                                 ~static_cast<unsigned>(_mm_movemask_epi8(v));
        if (control) {  // rare: the block one byte at a time
            const char* q = p;  // p's address stays private, so it stays in a register
            w = Scalar(w, q, p + 16);
            p = q;
            continue;
        }
        const auto esc = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash))));
        const unsigned lo = esc & 0xFF, hi = esc >> 8;
        const auto* order = kSpread.order.data();
        const auto* slashes = kSpread.slashes.data();
        const __m128i a = _mm_or_si128(_mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&order[lo]))),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(&slashes[lo])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), a);
        w += 8 + std::popcount(lo);
        const __m128i v2 = _mm_srli_si128(v, 8);
        const __m128i b = _mm_or_si128(_mm_shuffle_epi8(v2, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&order[hi]))),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(&slashes[hi])));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), b);
        w += 8 + std::popcount(hi);
        p += 16;
    }
    return Scalar(w, p, end);
}

__attribute__((target("ssse3,popcnt"))) std::size_t BlocksSize(std::string_view text) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i slash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t extra = 0;
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned control = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, space))) &
                                 ~static_cast<unsigned>(_mm_movemask_epi8(v));
        if (control) {  // rare
            for (int i = 0; i < 16; ++i) extra += kExtra[static_cast<unsigned char>(p[i])];
            continue;
        }
        extra += static_cast<std::size_t>(std::popcount(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, slash))))));
    }
    for (; p < end; ++p) extra += kExtra[static_cast<unsigned char>(*p)];
    return text.size() + extra + 2;
}

bool HasBlocks() {
    static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return has;
}

#endif

}  // namespace

std::size_t QuotedSizePortable(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t extra = 0;
    for (; end - p >= 8; p += 8) {
        const std::uint64_t x = Load(p);
        if (ZeroBytes(x & Bytes(0xE0)) != 0) {  // control characters: rare
            for (int i = 0; i < 8; ++i) extra += kExtra[static_cast<unsigned char>(p[i])];
            continue;
        }
        // Each flagged byte holds 0x80 alone: their sum in the top byte counts them.
        extra += static_cast<std::size_t>(((Escaped(x) >> 7) * Bytes(1)) >> 56);
    }
    for (; p < end; ++p) extra += kExtra[static_cast<unsigned char>(*p)];
    return text.size() + extra + 2;
}

std::size_t QuotedSize(std::string_view text) {
#ifdef KALVO_JSON_BLOCKS
    if (text.size() >= 16 && HasBlocks()) return BlocksSize(text);
#endif
    return QuotedSizePortable(text);
}

char* QuotePortable(char* w, std::string_view text) {
    *w++ = '"';
    const char* p = text.data();
    w = Scalar(w, p, p + text.size());
    *w++ = '"';
    return w;
}

char* Quote(char* w, std::string_view text) {
#ifdef KALVO_JSON_BLOCKS
    if (text.size() >= 16 && HasBlocks()) {
        *w++ = '"';
        w = Blocks(w, text.data(), text.data() + text.size());
        *w++ = '"';
        return w;
    }
#endif
    return QuotePortable(w, text);
}

}  // namespace Engine::JsonStringEncoder
