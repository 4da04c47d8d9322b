#include "engine/serialize/JsonParser.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

constexpr int kMaxDepth = 512;

// Bytes a string holds as they are: printable ASCII other than the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

class Parser {
public:
    explicit Parser(std::string_view t)
        : _p(t.data()), _end(t.data() + t.size()), _scratch(new char[t.size() + 1]) {}

    bool Document(nlohmann::json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return _p == _end;
    }

private:
    void SkipSpace() {
        while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::memcmp(_p, word.data(), word.size()) != 0)
            return false;
        _p += word.size();
        return true;
    }

    bool Value(nlohmann::json& out, int depth) {
        if (_p >= _end || depth > kMaxDepth) return false;
        switch (*_p) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': out = true; return Literal("true");
            case 'f': out = false; return Literal("false");
            case 'n': out = nullptr; return Literal("null");
            default: return Number(out);
        }
    }

    bool Object(nlohmann::json& out, int depth) {
        ++_p;
        out = nlohmann::json::object();
        SkipSpace();
        if (_p < _end && *_p == '}') {
            ++_p;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            if (_p >= _end || *_p != '"' || !String(key)) return false;
            SkipSpace();
            if (_p >= _end || *_p++ != ':') return false;
            SkipSpace();
            nlohmann::json v;
            if (!Value(v, depth + 1)) return false;
            out[std::move(key)] = std::move(v);
            SkipSpace();
            if (_p >= _end) return false;
            if (*_p == ',') {
                ++_p;
                continue;
            }
            if (*_p++ == '}') return true;
            return false;
        }
    }

    bool Array(nlohmann::json& out, int depth) {
        ++_p;
        out = nlohmann::json::array();
        SkipSpace();
        if (_p < _end && *_p == ']') {
            ++_p;
            return true;
        }
        for (;;) {
            SkipSpace();
            nlohmann::json v;
            if (!Value(v, depth + 1)) return false;
            out.push_back(std::move(v));
            SkipSpace();
            if (_p >= _end) return false;
            if (*_p == ',') {
                ++_p;
                continue;
            }
            if (*_p++ == ']') return true;
            return false;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    static bool Hex4(const char*& p, const char* end, unsigned& out) {
        if (end - p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(*p++);
            if (h < 0) return false;
            out = out * 16 + static_cast<unsigned>(h);
        }
        return true;
    }

    static char* PutUtf8(char* w, unsigned cp) {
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
    static bool Escape(const char*& p, const char* end, char*& w) {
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

    // Length of the multi-byte UTF-8 sequence at p (lead byte >= 0x80), 0 when it is not valid.
    static int Utf8Length(const char* p, const char* end) {
        const auto c = static_cast<unsigned char>(*p);
        int n;
        unsigned cp;
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return 0;
        if (end - p <= n) return 0;
        for (int i = 1; i <= n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if ((b & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return 0;
        return n + 1;
    }

    // One pass into the scratch buffer (a decoded string is never longer than its JSON form, so
    // the buffer of the text's length always suffices), then one copy. Local pointers: the writes
    // may alias members.
    bool String(std::string& s) {
        const char* p = _p + 1;  // past the opening quote
        const char* const end = _end;
        char* const base = _scratch.get();
        char* w = base;
        for (;;) {
            if (p >= end) return false;
            const auto c = static_cast<unsigned char>(*p);
            if (kPlain[c]) {
                *w++ = static_cast<char>(c);
                ++p;
            } else if (c == '"') {
                break;
            } else if (c == '\\') {
                ++p;
                if (!Escape(p, end, w)) return false;
            } else if (c < 0x20) {
                return false;  // a raw control character
            } else {
                const int n = Utf8Length(p, end);
                if (n == 0) return false;
                std::memcpy(w, p, static_cast<std::size_t>(n));
                w += n;
                p += n;
            }
        }
        _p = p + 1;
        s.assign(base, static_cast<std::size_t>(w - base));
        return true;
    }

    bool Number(nlohmann::json& out) {
        const char* start = _p;
        if (_p < _end && *_p == '-') ++_p;
        if (_p >= _end) return false;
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
            if (*start != '-') {
                std::uint64_t u;
                auto [end, ec] = std::from_chars(start, _p, u);
                if (ec == std::errc() && end == _p) {
                    if (u <= static_cast<std::uint64_t>(INT64_MAX)) out = static_cast<std::int64_t>(u);
                    else out = u;
                    return true;
                }
            } else {
                std::int64_t i;
                auto [end, ec] = std::from_chars(start, _p, i);
                if (ec == std::errc() && end == _p) {
                    out = i;
                    return true;
                }
            }
        }
        double d;
        auto [end, ec] = std::from_chars(start, _p, d);
        if (end != _p || ec != std::errc()) return false;
        out = d;
        return true;
    }

    const char* _p;
    const char* _end;
    std::unique_ptr<char[]> _scratch;
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    nlohmann::json out;
    Parser p(text);
    if (!p.Document(out)) return std::nullopt;
    return out;
}

nlohmann::json ParseJsonObject(std::string_view text) {
    auto root = ParseJson(text);
    if (!root) throw ArgumentError("malformed JSON");
    if (!root->is_object()) throw ArgumentError("JSON text is not an object");
    return std::move(*root);
}

}  // namespace Engine
