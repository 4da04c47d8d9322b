/*
 * Parses JSON text into a flat document and writes JSON text back out. JsonParser walks the
 * document's copy of the text by recursive descent, decodes strings inside that copy, and gathers
 * finished children on two parallel stacks until Commit moves them to the node and key arrays as
 * one contiguous run. Parsed strings are views into the document and containers are index ranges,
 * so both need it to stay alive. In the other direction, JsonWriter places the commas and leaves
 * escaping and number layout to AppendJsonString and AppendJsNumber.
 */
#include "ink/runtime/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "ink/runtime/JsonCursor.h"
#include "ink/runtime/StoryError.h"

namespace Ink {

namespace {
// Bounds the recursion, since a nested array or object adds another level of calls; the root is at
// depth 0.
constexpr int kMaxJsonDepth = 1000;

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is ill-formed; skip then says how
// many bytes make the ill-formed part one U+FFFD stands for.
size_t Utf8SequenceAt(std::string_view s, size_t i, size_t& skip) {
    const unsigned char c = (unsigned char)s[i];
    size_t follow = 0;
    // The narrowed ranges apply to the first continuation byte; the loop widens them again for the
    // rest.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        follow = 2;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        follow = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        skip = 1;
        return 0;
    }
    for (size_t k = 1; k <= follow; ++k) {
        // A byte past the end reads as 0, which is below lo, so a truncated sequence counts as
        // ill-formed.
        const unsigned char b = i + k < s.size() ? (unsigned char)s[i + k] : 0;
        if (b < lo || b > hi) {
            // E2 82 41 fails at k = 2: the first two bytes become one replacement, and 41 is read
            // again as a character of its own.
            skip = k;
            return 0;
        }
        lo = 0x80;
        hi = 0xBF;
    }
    return follow + 1;
}
}  // namespace

// The checks count on Fail not returning, because the code after them goes on to read s_[pos_].
class JsonParser : JsonCursor {
public:
    // The cursor's s_ and text_ address the same buffer, so what is written through text_ can be
    // returned as a view on s_.
    JsonParser(JsonDocument& doc) : JsonCursor(doc.text_.data(), doc.text_.size()), doc_(doc), text_(doc.text_.data()) {}

    void Run() {
        SkipBom();
        SkipWs();
        if (pos_ >= n_) Fail("the JSON text is empty");
        doc_.root_ = ParseValue(0);
        SkipWs();
        if (pos_ < n_) Fail("unexpected text after the end of the JSON value");
    }

private:
    JsonValue ParseValue(int depth) {
        if (depth > kMaxJsonDepth) Fail("nesting is too deep");
        SkipWs();
        if (pos_ >= n_) Fail("expected a value");
        JsonValue v;
        char c = s_[pos_];
        switch (c) {
        case '{': return ParseObject(depth);
        case '[': return ParseArray(depth);
        case '"': v.kind = JsonValue::Kind::String; v.string = ParseString(); return v;
        case 't': Expect("true"); v.kind = JsonValue::Kind::Bool; v.boolean = true; return v;
        case 'f': Expect("false"); v.kind = JsonValue::Kind::Bool; return v;
        case 'n': Expect("null"); return v;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) { v.kind = JsonValue::Kind::Number; v.number = ReadNumber(v.hasPoint); return v; }
            Fail(std::string("unexpected character '") + c + "'");
        }
    }
    // Decodes in place: the decoded text is never longer than its escaped form.
    std::string_view ParseString() {
        ++pos_;
        size_t start = pos_;
        while (pos_ < n_ && s_[pos_] != '"' && s_[pos_] != '\\') {
            if ((unsigned char)s_[pos_] < 0x20) Fail("control character in string");
            ++pos_;
        }
        if (pos_ >= n_) Fail("unterminated string");
        // Without escapes the view covers the source bytes and nothing is written.
        if (s_[pos_] == '"') { ++pos_; return std::string_view(s_ + start, pos_ - 1 - start); }
        // From the first backslash on, w trails pos_ and bytes slide left: a\nb takes four bytes
        // and leaves three.
        char* w = text_ + pos_;
        while (true) {
            if (pos_ >= n_) Fail("unterminated string");
            char c = s_[pos_];
            if (c == '"') { ++pos_; break; }
            if ((unsigned char)c < 0x20) Fail("control character in string");
            if (c != '\\') { *w++ = c; ++pos_; continue; }
            ++pos_;
            if (pos_ >= n_) Fail("unterminated string");
            PutUtf8([&w](char ch) { *w++ = ch; }, ReadEscape());
        }
        return std::string_view(s_ + start, size_t(w - (s_ + start)));
    }
    JsonValue ParseArray(int depth) {
        ++pos_;
        // Marks where this array's children begin, as enclosing containers still have unfinished
        // children lower on the same stack.
        size_t base = stack_.size();
        SkipWs();
        if (pos_ < n_ && s_[pos_] == ']') { ++pos_; }
        else {
            while (true) {
                JsonValue v = ParseValue(depth + 1);
                stack_.push_back(v);
                // An empty key keeps both stacks in step, so one index serves nodes_ and keys_.
                keyStack_.push_back({});
                SkipWs();
                if (pos_ >= n_) Fail("unterminated array");
                if (s_[pos_] == ',') { ++pos_; continue; }
                if (s_[pos_] == ']') { ++pos_; break; }
                Fail("expected ',' or ']'");
            }
        }
        return Commit(JsonValue::Kind::Array, base);
    }
    JsonValue ParseObject(int depth) {
        ++pos_;
        size_t base = stack_.size();
        SkipWs();
        if (pos_ < n_ && s_[pos_] == '}') { ++pos_; }
        else {
            while (true) {
                SkipWs();
                if (pos_ >= n_ || s_[pos_] != '"') Fail("expected a property name");
                std::string_view k = ParseString();
                SkipWs();
                if (pos_ >= n_ || s_[pos_] != ':') Fail("expected ':'");
                ++pos_;
                JsonValue v = ParseValue(depth + 1);
                stack_.push_back(v);
                keyStack_.push_back(k);
                SkipWs();
                if (pos_ >= n_) Fail("unterminated object");
                // Another name must follow a comma, so {"a":1,} fails with "expected a property
                // name".
                if (s_[pos_] == ',') { ++pos_; continue; }
                if (s_[pos_] == '}') { ++pos_; break; }
                Fail("expected ',' or '}'");
            }
        }
        return Commit(JsonValue::Kind::Object, base);
    }
    // Inner containers are committed before outer ones, which keeps siblings adjacent. For
    // [1,[2,3]], 2 and 3 go to nodes 0 and 1, then 1 and the inner array go to 2 and 3, so the
    // outer array gets first 2 and count 2.
    JsonValue Commit(JsonValue::Kind kind, size_t base) {
        JsonValue v;
        v.kind = kind;
        v.first = uint32_t(doc_.nodes_.size());
        v.count = uint32_t(stack_.size() - base);
        doc_.nodes_.insert(doc_.nodes_.end(), stack_.begin() + long(base), stack_.end());
        doc_.keys_.insert(doc_.keys_.end(), keyStack_.begin() + long(base), keyStack_.end());
        stack_.resize(base);
        keyStack_.resize(base);
        return v;
    }

    JsonDocument& doc_;
    char* text_;  // the document's own copy, decoded in place
    std::vector<JsonValue> stack_;
    std::vector<std::string_view> keyStack_;
};

JsonDocument::JsonDocument(std::string_view text) : text_(text) {
    nodes_.reserve(text.size() / 8);
    keys_.reserve(text.size() / 8);
    JsonParser parser(*this);
    parser.Run();
}

const JsonValue* JsonDocument::find(const JsonValue& object, std::string_view name) const {
    if (!object.isObject()) return nullptr;
    // Linear in the number of members; when a name is repeated, the first one wins.
    for (uint32_t i = 0; i < object.count; ++i)
        if (keys_[object.first + i] == name) return &nodes_[object.first + i];
    return nullptr;
}

void AppendJsonString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out.push_back('"');
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const unsigned char c = (unsigned char)ch;
        if (c >= 0x80) {
            size_t skip = 0;
            if (const size_t length = Utf8SequenceAt(s, i, skip)) {
                out.append(s.data() + i, length);
                // Stops on the last byte of the sequence, because the loop's ++i takes the final
                // step.
                i += length - 1;
            } else {
                out += "\xEF\xBF\xBD";
                i += skip - 1;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) { out += "\\u00"; out.push_back(hex[c >> 4]); out.push_back(hex[c & 15]); }
            else out.push_back(ch);
        }
    }
    out.push_back('"');
}

void AppendJsNumber(std::string& out, double v) {
    if (std::isnan(v)) { out += "NaN"; return; }
    if (std::isinf(v)) { out += v < 0 ? "-Infinity" : "Infinity"; return; }
    // Negative zero compares equal to 0 and loses its sign here.
    if (v == 0) { out += "0"; return; }
    if (v < 0) { out.push_back('-'); v = -v; }
    // Whole numbers below 2^53 are their own digits.
    if (v < 9007199254740992.0 && v == std::floor(v)) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, (long long)v);
        out.append(buf, size_t(r.ptr - buf));
        return;
    }
    // Shortest round-trip digits and exponent, then laid out by the ECMAScript rules.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, size_t(r.ptr - buf));
    size_t epos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < epos; ++i) if (sci[i] != '.') digits.push_back(sci[i]);
    int exp10 = std::atoi(std::string(sci.substr(epos + 1)).c_str());
    int k = int(digits.size());
    // The value is 0.digits times 10^n. For 1234.5 the digits are 12345, exp10 is 3 and n is 4, so
    // the point goes after the fourth digit.
    int n = exp10 + 1;
    // Large whole numbers are padded with zeros up to 21 digits: 1e20 has k 1 and n 21, so 20
    // zeros follow the 1.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, size_t(n));
        out.push_back('.');
        out.append(digits, size_t(n), std::string::npos);
    } else if (-6 < n && n <= 0) {
        // 0.00015 has digits 15 and n -3, so three zeros come between the point and the digits.
        out += "0.";
        out.append(size_t(-n), '0');
        out += digits;
    } else {
        // Exponent form with one digit before the point: 1e21 gives 1e+21, and 1e-7, where n is
        // -6, gives 1e-7.
        out.push_back(digits[0]);
        if (k > 1) { out.push_back('.'); out.append(digits, 1, std::string::npos); }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        out += std::to_string(std::abs(n - 1));
    }
}

std::string JsNumberToString(double v) {
    std::string s;
    AppendJsNumber(s, v);
    return s;
}

// Runs before a key or value. hasItems_ holds one flag per open container, telling whether a comma
// is due; a value right after its key skips this, as the key has already dealt with the comma.
void JsonWriter::Separate() {
    if (afterKey_) { afterKey_ = false; return; }
    if (!hasItems_.empty()) {
        if (hasItems_.back()) out_.push_back(',');
        hasItems_.back() = true;
    }
}
void JsonWriter::StartObject() { Separate(); out_.push_back('{'); hasItems_.push_back(false); }
void JsonWriter::EndObject() { out_.push_back('}'); hasItems_.pop_back(); }
void JsonWriter::StartArray() { Separate(); out_.push_back('['); hasItems_.push_back(false); }
void JsonWriter::EndArray() { out_.push_back(']'); hasItems_.pop_back(); }
void JsonWriter::Key(std::string_view name) {
    Separate();
    AppendJsonString(out_, name);
    out_.push_back(':');
    afterKey_ = true;
}
void JsonWriter::String(std::string_view s) { Separate(); AppendJsonString(out_, s); }
void JsonWriter::Int(double value) {
    Separate();
    // JSON has no literal for NaN or infinity.
    if (!std::isfinite(value)) { out_ += "null"; return; }
    // Rounds down, not toward zero: 2.7 is written as 2 and -2.5 as -3.
    AppendJsNumber(out_, std::floor(value));
}
void JsonWriter::Float(double value) {
    Separate();
    // Keeps the output numeric where JSON has no literal: NaN becomes 0 and infinities a large
    // finite number of the same sign.
    if (std::isnan(value)) out_ += "0";
    else if (std::isinf(value)) out_ += value > 0 ? "3.4e+38" : "-3.4e+38";
    else AppendJsNumber(out_, value);
}
void JsonWriter::Bool(bool b) { Separate(); out_ += b ? "true" : "false"; }
void JsonWriter::Null() { Separate(); out_ += "null"; }
// Copied in unchecked, so the caller must pass exactly one complete JSON value.
void JsonWriter::Raw(std::string_view json) { Separate(); out_ += json; }

}  // namespace Ink
