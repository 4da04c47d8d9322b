#pragma once
// A read position in JSON text with the scanning steps both of the runtime's JSON readers use:
// whitespace, literals, numbers, escapes, and errors that name the line and column.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ink/runtime/StoryError.h"

namespace Ink {

class JsonCursor {
protected:
    JsonCursor(const char* text, size_t size) : s_(text), n_(size) {}

    void SkipBom() {
        if (n_ >= 3 && std::memcmp(s_, "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    }
    [[noreturn]] void Fail(const std::string& what) const {
        if (pos_ >= n_) throw FormatError("Invalid JSON: unexpected end of input (truncated?): " + what);
        size_t line = 1, col = 1;
        for (size_t i = 0; i < pos_; ++i) {
            if (s_[i] == '\n') { ++line; col = 1; } else ++col;
        }
        throw FormatError("Invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what);
    }
    void SkipWs() {
        while (pos_ < n_ && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
    }
    void Expect(const char* lit) {
        size_t len = std::strlen(lit);
        if (pos_ + len > n_) { pos_ = n_; Fail(std::string("expected '") + lit + "'"); }
        if (std::memcmp(s_ + pos_, lit, len) != 0) Fail(std::string("expected '") + lit + "'");
        pos_ += len;
    }
    // A number token; one too large for a double reads as an infinity of its sign, one too small
    // as zero. hasPoint tells whether it was written with a decimal point, as floats are.
    double ReadNumber(bool& hasPoint) {
        size_t start = pos_;
        hasPoint = false;
        if (pos_ < n_ && s_[pos_] == '-') ++pos_;
        if (pos_ >= n_ || !IsDigit(s_[pos_])) Fail("invalid number");
        if (s_[pos_] == '0') ++pos_; else while (pos_ < n_ && IsDigit(s_[pos_])) ++pos_;
        if (pos_ < n_ && s_[pos_] == '.') {
            hasPoint = true;
            ++pos_;
            if (pos_ >= n_ || !IsDigit(s_[pos_])) Fail("invalid number");
            while (pos_ < n_ && IsDigit(s_[pos_])) ++pos_;
        }
        if (pos_ < n_ && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < n_ && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (pos_ >= n_ || !IsDigit(s_[pos_])) Fail("invalid number");
            while (pos_ < n_ && IsDigit(s_[pos_])) ++pos_;
        }
        double d = 0;
        auto r = std::from_chars(s_ + start, s_ + pos_, d);
        // Out of range either way: strtod tells an overflow (an infinity) from an underflow (zero or subnormal).
        if (r.ec == std::errc::result_out_of_range) d = std::strtod(std::string(s_ + start, pos_ - start).c_str(), nullptr);
        return d;
    }
    // The code point of the escape that follows a backslash; the caller has checked that one follows.
    // A \u high surrogate joins the low one after it; a lone surrogate, which UTF-8 cannot hold,
    // reads as U+FFFD.
    uint32_t ReadEscape() {
        switch (s_[pos_++]) {
        case '"': return '"';
        case '\\': return '\\';
        case '/': return '/';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'u': {
            uint32_t cp = Hex4();
            if (cp >= 0xD800 && cp < 0xDC00 && pos_ + 6 <= n_ && s_[pos_] == '\\' && s_[pos_ + 1] == 'u') {
                size_t save = pos_;
                pos_ += 2;
                uint32_t lo = Hex4();
                if (lo >= 0xDC00 && lo < 0xE000) return 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                pos_ = save;
            }
            return cp >= 0xD800 && cp < 0xE000 ? 0xFFFD : cp;
        }
        default: --pos_; Fail("invalid escape in string");
        }
    }
    // Writes cp as UTF-8, one byte at a time through put(char).
    template <class Put>
    static void PutUtf8(Put&& put, uint32_t cp) {
        if (cp < 0x80) put(char(cp));
        else if (cp < 0x800) { put(char(0xC0 | (cp >> 6))); put(char(0x80 | (cp & 0x3F))); }
        else if (cp < 0x10000) { put(char(0xE0 | (cp >> 12))); put(char(0x80 | ((cp >> 6) & 0x3F))); put(char(0x80 | (cp & 0x3F))); }
        else { put(char(0xF0 | (cp >> 18))); put(char(0x80 | ((cp >> 12) & 0x3F))); put(char(0x80 | ((cp >> 6) & 0x3F))); put(char(0x80 | (cp & 0x3F))); }
    }

    const char* s_;
    size_t n_;
    size_t pos_ = 0;

private:
    static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
    uint32_t Hex4() {
        if (pos_ + 4 > n_) { pos_ = n_; Fail("truncated \\u escape"); }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            char ch = s_[pos_++];
            v <<= 4;
            if (ch >= '0' && ch <= '9') v |= uint32_t(ch - '0');
            else if (ch >= 'a' && ch <= 'f') v |= uint32_t(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') v |= uint32_t(ch - 'A' + 10);
            else { --pos_; Fail("invalid \\u escape"); }
        }
        return v;
    }
};

}  // namespace Ink
