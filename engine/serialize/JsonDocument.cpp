/*
 * Parses JSON by recursive descent over the document's own character buffer. The builder keeps a
 * read and a write position in that buffer: values are appended to the node array in the order
 * they appear, and decoded strings are packed one after another at the buffer's front. A
 * container's node goes in before its children and is completed after them, when their number and
 * end are known. Parsing succeeds only if the whole text is used up; lookups then walk the
 * finished array.
 */
#include "engine/serialize/JsonDocument.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Errors.h"
#include "engine/serialize/JsonStringDecoder.h"

namespace Engine {

namespace {

// Value and Container call each other, so this bounds the stack that deeply nested input can take.
// The top value has depth 0; a value at depth 513 fails the parse.
constexpr int kMaxDepth = 512;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The value of a valid JSON number that no double holds: an infinity when it is too large, zero
// when too small. Which one follows from its order of magnitude, far from either limit.
double BeyondDouble(const char* p, const char* end) {
    const bool negative = *p == '-';
    if (negative) ++p;
    long long wholeDigits = 0, zerosAfterPoint = 0;
    bool point = false, seen = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (!point) {
            if (seen || *p != '0') seen = true, ++wholeDigits;
        } else if (!seen) {
            if (*p == '0') ++zerosAfterPoint;
            else seen = true;
        }
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        const bool down = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        // The cap keeps a long run of exponent digits from overflowing; it is applied at each
        // step, so the product never gets far past 10^10.
        for (; p < end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1'000'000'000LL);
        if (down) exponent = -exponent;
    }
    // The power of ten of the first nonzero digit: 123e5 gives 3 - 1 + 5 = 7, 0.00123 gives -(2 +
    // 1) = -3, and 1e400 gives 400, hence an infinity.
    const long long order = (wholeDigits > 0 ? wholeDigits - 1 : -(zerosAfterPoint + 1)) + exponent;
    const double d = order > 0 ? HUGE_VAL : 0.0;
    return negative ? -d : d;
}

}  // namespace

// Holds raw pointers into the document's characters, so that string must not be moved or resized
// between construction and the end of Document.
class JsonDocumentBuilder {
public:
    // Decodes in place: the decoder never writes ahead of what it has read.
    explicit JsonDocumentBuilder(JsonDocument& doc)
        : _p(doc._chars.data()), _end(doc._chars.data() + doc._chars.size()), _w(doc._chars.data()), _doc(doc) {
        // A save file holds a few large strings and some hundred small values.
        doc._nodes.reserve(64 + doc._chars.size() / 256);
    }

    bool Document() {
        SkipSpace();
        if (!Value(0)) return false;
        SkipSpace();
        return _p == _end;
    }

private:
    using Node = JsonDocument::Node;
    using EKind = JsonDocument::EKind;

    void SkipSpace() {
        while (_p < _end && IsSpace(*_p)) ++_p;
    }

    void Push(EKind kind, std::uint64_t bits = 0, std::uint32_t count = 0) {
        _doc._nodes.push_back(Node{bits, count, kind});
    }

    bool Literal(std::string_view word, EKind kind) {
        // The length test keeps memcmp inside the text. What follows the word is left to the
        // caller: in "truex" the x fails as neither comma, closing bracket nor end.
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::memcmp(_p, word.data(), word.size()) != 0)
            return false;
        _p += word.size();
        Push(kind);
        return true;
    }

    bool Value(int depth) {
        if (_p >= _end || depth > kMaxDepth) return false;
        switch (*_p) {
            case '{': return Container(depth, '}', true);
            case '[': return Container(depth, ']', false);
            case '"': return String();
            case 't': return Literal("true", EKind::True);
            case 'f': return Literal("false", EKind::False);
            case 'n': return Literal("null", EKind::Null);
            default: return Number();
        }
    }

    bool Container(int depth, char close, bool object) {
        ++_p;
        // An index, since pushing the children may move the node array and leave a reference
        // dangling.
        const std::size_t self = _doc._nodes.size();
        Push(object ? EKind::Object : EKind::Array);
        std::uint32_t count = 0;
        SkipSpace();
        // Emptiness is settled before the loop, so that after a comma a value is required and
        // "[1,]" fails.
        if (_p < _end && *_p == close) {
            ++_p;
        } else {
            for (;;) {
                SkipSpace();
                if (object) {
                    if (_p >= _end || *_p != '"' || !String()) return false;
                    SkipSpace();
                    if (_p >= _end || *_p++ != ':') return false;
                    SkipSpace();
                }
                if (!Value(depth + 1)) return false;
                ++count;
                SkipSpace();
                if (_p >= _end) return false;
                if (*_p == ',') {
                    ++_p;
                    continue;
                }
                if (*_p++ != close) return false;
                break;
            }
        }
        Node& n = _doc._nodes[self];
        n.count = count;
        // For "[1,[2]]" the nodes are outer, 1, inner, 2: both arrays end at index 4, while the
        // outer count is 2. Next uses this end to step over a container at once.
        n.bits = _doc._nodes.size();
        return true;
    }

    // A decoded string is never longer than its JSON form, so it fits where that stood.
    bool String() {
        const char* p = _p + 1;  // past the opening quote
        char* const start = _w;
        char* w = start;
        if (!JsonStringDecoder::Decode(p, _end, w)) return false;
        _p = p;
        _w = w;
        // An offset stays right when the document is moved, where a pointer might not: a short
        // string keeps its characters inside the string object. In {"a":"b"} the key lands at
        // offset 0 and the value at 1.
        Push(EKind::String, static_cast<std::uint64_t>(start - _doc._chars.data()),
             static_cast<std::uint32_t>(w - start));
        return true;
    }

    bool Number() {
        const char* start = _p;
        if (_p < _end && *_p == '-') ++_p;
        if (_p >= _end) return false;
        // A leading zero stands alone: in "012" the 12 stays unread and the caller fails on it.
        if (*_p == '0') {
            ++_p;
        } else if (*_p >= '1' && *_p <= '9') {
            while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
        } else {
            return false;
        }
        bool integral = true;
        if (_p < _end && *_p == '.') {
            integral = false;
            ++_p;
            const char* digits = _p;
            while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
            if (_p == digits) return false;
        }
        if (_p < _end && (*_p == 'e' || *_p == 'E')) {
            integral = false;
            ++_p;
            if (_p < _end && (*_p == '+' || *_p == '-')) ++_p;
            const char* digits = _p;
            while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
            if (_p == digits) return false;
        }
        if (integral) {
            // Up to 2^63 - 1 gives Int, from there to 2^64 - 1 UInt. Integers beyond that, or
            // below -2^63, fail from_chars and fall through to the double.
            if (*start != '-') {
                std::uint64_t u;
                auto [end, ec] = std::from_chars(start, _p, u);
                if (ec == std::errc() && end == _p) {
                    Push(u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? EKind::Int
                                                                                                   : EKind::UInt,
                         u);
                    return true;
                }
            } else {
                std::int64_t i;
                auto [end, ec] = std::from_chars(start, _p, i);
                if (ec == std::errc() && end == _p) {
                    Push(EKind::Int, static_cast<std::uint64_t>(i));
                    return true;
                }
            }
        }
        double d;
        auto [end, ec] = std::from_chars(start, _p, d);
        if (end != _p) return false;
        // from_chars has consumed the whole number in this case but leaves `d` unset.
        if (ec == std::errc::result_out_of_range) {
            // Valid JSON all the same ("1e400"): it becomes an infinity (or zero), which no field
            // takes, so a hand-edited file still reads.
            d = BeyondDouble(start, _p);
        } else if (ec != std::errc()) {
            return false;
        }
        Push(EKind::Double, std::bit_cast<std::uint64_t>(d));
        return true;
    }

    const char* _p;
    const char* _end;
    char* _w;
    JsonDocument& _doc;
};

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text) { return ParseOwned(std::string(text)); }

std::optional<JsonDocument> JsonDocument::ParseOwned(std::string&& text) {
    // Each node takes at least one character of text, so this limit also keeps node indices,
    // counts and string lengths within 32 bits, and indices below kNone.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    JsonDocument doc;
    doc._chars = std::move(text);
    if (!JsonDocumentBuilder(doc).Document()) return std::nullopt;
    return doc;
}

JsonDocument JsonDocument::ParseObject(std::string_view text) { return ParseObjectOwned(std::string(text)); }

JsonDocument JsonDocument::ParseObjectOwned(std::string&& text) {
    auto doc = ParseOwned(std::move(text));
    if (!doc) throw ArgumentError("malformed JSON");
    if (!doc->IsObject(Root())) throw ArgumentError("JSON text is not an object");
    return std::move(*doc);
}

double JsonDocument::Double(Index i) const {
    const Node& n = _nodes[i];
    switch (n.kind) {
        case EKind::Int: return static_cast<double>(static_cast<std::int64_t>(n.bits));
        case EKind::UInt: return static_cast<double>(n.bits);
        case EKind::Double: return std::bit_cast<double>(n.bits);
        default: return 0;
    }
}

JsonDocument::Index JsonDocument::Find(Index object, std::string_view key) const {
    Index found = kNone;
    Index i = object + 1;
    for (std::uint32_t m = 0, count = _nodes[object].count; m < count; ++m) {
        // No early exit: a repeated key overwrites the earlier find, so {"a":1,"a":2} answers the
        // 2. The caller must already know that `object` is an object.
        if (String(i) == key) found = i + 1;
        i = Next(i + 1);
    }
    return found;
}

}  // namespace Engine
