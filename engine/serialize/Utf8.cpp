#include "engine/serialize/Utf8.h"

#include "engine/serialize/ByteScan.h"

namespace Engine::Utf8 {

namespace {

// The range the byte after a lead byte may take: narrower after E0, ED, F0 and F4, which would
// otherwise start overlong forms, surrogates or code points above U+10FFFF.
struct Lead {
    int continuations;  // 0: not a lead byte
    unsigned char low, high;
};

Lead LeadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return {1, 0x80, 0xBF};
    if (c == 0xE0) return {2, 0xA0, 0xBF};
    if (c == 0xED) return {2, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {2, 0x80, 0xBF};
    if (c == 0xF0) return {3, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {3, 0x80, 0xBF};
    if (c == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes from `p` belong to the sequence its lead byte starts, as far as they are valid.
int ValidPrefix(const char* p, const char* end) {
    const Lead lead = LeadOf(static_cast<unsigned char>(*p));
    if (lead.continuations == 0) return 0;
    int n = 1;
    for (int i = 1; i <= lead.continuations; ++i, ++n) {
        if (end - p <= i) break;
        const auto b = static_cast<unsigned char>(p[i]);
        const bool ok = i == 1 ? b >= lead.low && b <= lead.high : (b & 0xC0) == 0x80;
        if (!ok) break;
    }
    return n;
}

}  // namespace

int SequenceLength(const char* p, const char* end) {
    const Lead lead = LeadOf(static_cast<unsigned char>(*p));
    if (lead.continuations == 0) return 0;
    const int n = ValidPrefix(p, end);
    return n == lead.continuations + 1 ? n : 0;
}

bool IsValid(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (end - p >= 8 && (ByteScan::Load(p) & ByteScan::Bytes(0x80)) == 0) {
            p += 8;
            continue;
        }
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        const int n = SequenceLength(p, end);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string Repaired(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size() + 8);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            out += *p++;
            continue;
        }
        if (const int n = SequenceLength(p, end)) {
            out.append(p, static_cast<std::size_t>(n));
            p += n;
            continue;
        }
        // A lead byte with some of its continuation bytes is one invalid sequence; a stray byte
        // is one on its own.
        const int prefix = ValidPrefix(p, end);
        p += prefix > 0 ? prefix : 1;
        out += kReplacement;
    }
    return out;
}

}  // namespace Engine::Utf8
