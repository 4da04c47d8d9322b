#include "engine/serialize/JsonStringDecoder.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/serialize/ByteScan.h"
#include "engine/serialize/Utf8.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KALVO_JSON_BLOCKS 1
#endif

namespace Engine::JsonStringDecoder {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Hex4(const char*& p, const char* end, unsigned& out) {
    if (end - p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const int h = Hex(*p++);
        if (h < 0) return false;
        out = out * 16 + static_cast<unsigned>(h);
    }
    return true;
}

char* PutUtf8(char* w, unsigned cp) {
    if (cp < 0x80) {
        *w++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *w++ = static_cast<char>(0xC0 | (cp >> 6));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (cp >> 12));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (cp >> 18));
        *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return w;
}

// The escape after a backslash at p; writes its bytes at w (never more than the escape's length).
bool Escape(const char*& p, const char* end, char*& w) {
    if (p >= end) return false;
    switch (*p++) {
        case '"': *w++ = '"'; return true;
        case '\\': *w++ = '\\'; return true;
        case '/': *w++ = '/'; return true;
        case 'b': *w++ = '\b'; return true;
        case 'f': *w++ = '\f'; return true;
        case 'n': *w++ = '\n'; return true;
        case 'r': *w++ = '\r'; return true;
        case 't': *w++ = '\t'; return true;
        case 'u': {
            unsigned cp;
            if (!Hex4(p, end, cp)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                unsigned low;
                if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
                p += 2;
                if (!Hex4(p, end, low) || low < 0xDC00 || low > 0xDFFF) return false;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                return false;
            }
            w = PutUtf8(w, cp);
            return true;
        }
        default: return false;
    }
}

enum class EStop { Limit, Closed, Bad };

// One escape, character or run at a time until `p` reaches `limit` (it may pass it to finish a
// sequence) or the string ends. Plain runs are copied eight bytes at a time.
EStop Scalar(const char*& pos, const char* end, char*& out, const char* limit) {
    const char* p = pos;
    char* w = out;
    EStop stop = EStop::Limit;
    while (p < limit) {
        if (end - p >= 8) {
            const std::uint64_t x = ByteScan::Load(p);
            const std::uint64_t special = ByteScan::EscapedOrUtf8(x);
            if (special == 0) {
                std::memcpy(w, &x, 8);
                p += 8;
                w += 8;
                continue;
            }
            // Only the run: the bytes after it may follow the string.
            const int run = ByteScan::First(special);
            std::memmove(w, p, static_cast<std::size_t>(run));
            p += run;
            w += run;
        }
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            ++p;
            stop = EStop::Closed;
            break;
        }
        if (c == '\\') {
            ++p;
            if (!Escape(p, end, w)) return EStop::Bad;
        } else if (c < 0x20) {
            return EStop::Bad;  // a raw control character
        } else if (c < 0x80) {
            *w++ = static_cast<char>(c);
            ++p;
        } else {
            const int n = Utf8::SequenceLength(p, end);
            if (n == 0) return EStop::Bad;
            std::memmove(w, p, static_cast<std::size_t>(n));
            w += n;
            p += n;
        }
    }
    pos = p;
    out = w;
    return stop;
}

#ifdef KALVO_JSON_BLOCKS

constexpr std::size_t kBlock = 32;

// Which of the block's bytes are escaped, given their backslashes and whether the byte before
// them escapes the first (carry); the bit past the block tells whether its last byte escapes the
// next block's first. A backslash escapes the next byte unless it is escaped itself: a run of
// backslashes escapes the byte after it when the run is odd. The run parities come from one
// addition.
constexpr std::uint64_t EscapedBytes(std::uint64_t backslashes, std::uint64_t carry) {
    constexpr std::uint64_t even = 0x5555555555555555ull;
    const std::uint64_t escaping = backslashes & ~carry;
    const std::uint64_t follows = (escaping << 1) | carry;
    const std::uint64_t oddStarts = escaping & ~even & ~follows;
    return (even ^ ((oddStarts + escaping) << 1)) & follows;
}

// Shuffle indices that gather the bytes whose bits are set in the index to the front.
constexpr auto kGather = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned keep = 0; keep < 256; ++keep) {
        std::uint64_t v = 0;
        unsigned n = 0;
        for (unsigned i = 0; i < 8; ++i)
            if ((keep >> i) & 1) v |= static_cast<std::uint64_t>(i) << (8 * n++);
        t[keep] = v;
    }
    return t;
}();

struct Masks {
    std::uint32_t backslash, quote, solidus, odd;
};

__attribute__((target("ssse3,popcnt"))) inline Masks Classify(__m128i v) {
    // Signed compare: UTF-8 bytes count as below the space too.
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('/')))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20))))};
}

// Writes the kept bytes of sixteen; eight-byte stores, so up to eight bytes past the end change.
__attribute__((target("ssse3,popcnt"))) inline char* Gather(char* w, __m128i v, unsigned keep) {
    const __m128i gather = _mm_add_epi8(
        _mm_set_epi64x(static_cast<long long>(kGather[keep >> 8]), static_cast<long long>(kGather[keep & 0xFF])),
        _mm_set_epi64x(0x0808080808080808ll, 0));
    const __m128i packed = _mm_shuffle_epi8(v, gather);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(w), packed);
    w += std::popcount(keep & 0xFF);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(w), _mm_srli_si128(packed, 8));
    return w + std::popcount(keep >> 8);
}

// Exact stores: for the block holding the closing quote, whose following bytes are not read yet.
__attribute__((target("ssse3,popcnt"))) inline char* GatherExact(char* w, __m128i v, unsigned keep) {
    alignas(16) char bytes[24];
    Gather(bytes, v, keep);
    const auto n = static_cast<std::size_t>(std::popcount(keep));
    std::memcpy(w, bytes, n);
    return w + n;
}

// A block per step: escaping backslashes are dropped, and the bytes they escape kept as they
// are, which is right for the quote, the backslash and the slash. A block holding any other
// escape, a control character or a UTF-8 byte before the string's end is left to Scalar.
// `carry`: the byte at p is escaped by the backslash before it (already dropped).
__attribute__((target("ssse3,popcnt"))) EStop Blocks(const char*& pos, const char* end, char*& out, unsigned& carryIn) {
    // Local pointers: stores through a char pointer may alias the references.
    const char* p = pos;
    char* w = out;
    std::uint64_t carry = carryIn;
    EStop stop = EStop::Limit;
    while (static_cast<std::size_t>(end - p) >= kBlock) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const Masks m0 = Classify(v0), m1 = Classify(v1);
        const std::uint64_t bs = m0.backslash | (static_cast<std::uint64_t>(m1.backslash) << 16);
        const std::uint64_t q = m0.quote | (static_cast<std::uint64_t>(m1.quote) << 16);
        const std::uint64_t sol = m0.solidus | (static_cast<std::uint64_t>(m1.solidus) << 16);
        const std::uint64_t odd = m0.odd | (static_cast<std::uint64_t>(m1.odd) << 16);
        const std::uint64_t esc = EscapedBytes(bs, carry);
        const std::uint64_t escaped = esc & 0xFFFFFFFFu;
        const std::uint64_t closing = q & ~escaped;
        const std::uint64_t inside = closing ? (1ull << std::countr_zero(closing)) - 1 : 0xFFFFFFFFull;
        if (((escaped & ~(q | bs | sol)) | odd) & inside) break;
        const std::uint64_t keep = ~(bs & ~escaped) & inside;
        const auto keep0 = static_cast<unsigned>(keep & 0xFFFF), keep1 = static_cast<unsigned>(keep >> 16);
        if (closing) {
            w = GatherExact(w, v0, keep0);
            w = GatherExact(w, v1, keep1);
            p += std::countr_zero(closing) + 1;
            stop = EStop::Closed;
            break;
        }
        // The stores reach at most the end of this block, which is read already.
        w = Gather(w, v0, keep0);
        w = Gather(w, v1, keep1);
        carry = (esc >> 32) & 1;
        p += kBlock;
    }
    pos = p;
    out = w;
    carryIn = static_cast<unsigned>(carry);
    return stop;
}

bool HasBlocks() {
    static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
    return has;
}

#endif

}  // namespace

bool Decode(const char*& p, const char* end, char*& w) {
#ifdef KALVO_JSON_BLOCKS
    if (HasBlocks()) {
        unsigned carry = 0;
        for (;;) {
            const EStop stop = Blocks(p, end, w, carry);
            if (stop == EStop::Closed) return true;
            if (carry) {  // the block starts inside an escape
                if (!Escape(p, end, w)) return false;
                carry = 0;
            }
            // The block Blocks declined (or the last few bytes), one escape at a time.
            const char* limit = static_cast<std::size_t>(end - p) >= kBlock ? p + kBlock : end;
            const EStop slow = Scalar(p, end, w, limit);
            if (slow == EStop::Closed) return true;
            if (slow == EStop::Bad || p >= end) return false;
        }
    }
#endif
    return DecodePortable(p, end, w);
}

bool DecodePortable(const char*& p, const char* end, char*& w) { return Scalar(p, end, w, end) == EStop::Closed; }

}  // namespace Engine::JsonStringDecoder
