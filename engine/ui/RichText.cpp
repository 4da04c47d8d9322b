/*
 * Turns markup into a flat list of runs, each carrying its complete style, so whoever draws them
 * needs no tag state. Parse scans for '<' and line breaks, ReadTag splits a candidate into name
 * and value, and Parser::Apply changes the current style, adds a run or refuses the tag. Refused
 * tags go out as literal characters. Open style tags sit on a stack that remembers the style to
 * return to.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace Engine::RichText {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr float k(int v) { return static_cast<float>(v) / 255.f; }

// Names must be lower case, because ParseColor lowers its input before comparing. Note that
// "green" is the half-strength shade and "lime" the full one.
const NamedColor kNamed[] = {
    {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},            {"green", {0, k(128), 0, 1}},
    {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},         {"orange", {1, k(165), 0, 1}},
    {"purple", {k(128), 0, k(128), 1}}, {"navy", {0, 0, k(128), 1}},
    {"teal", {0, k(128), k(128), 1}}, {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},        {"grey", {k(128), k(128), k(128), 1}},
    {"gray", {k(128), k(128), k(128), 1}}, {"brown", {k(165), k(42), k(42), 1}},
    {"olive", {k(128), k(128), 0, 1}}, {"maroon", {k(128), 0, 0, 1}},
    {"silver", {k(192), k(192), k(192), 1}}, {"aqua", {0, 1, 1, 1}},
};

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view s) {
    // The length check keeps a lone quote character from counting as both its opening and closing
    // quote.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool ParseNumber(std::string_view s, float& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole string must be consumed, so "12abc" fails although from_chars reads 12 from it.
    // Empty text fails too.
    return ec == std::errc() && p == e;
}

struct Tag {
    std::string name;   // lower case, without '/'
    std::string value;  // after '=' or the name="..." attribute
    bool closing = false;
};

// Reads a tag starting at markup[i] == '<'; answers its length, 0 when it is not a tag.
std::size_t ReadTag(std::string_view markup, std::size_t i, Tag& tag) {
    const std::size_t close = markup.find('>', i + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view body = markup.substr(i + 1, close - i - 1);
    // A second '<' means the first was plain text. In "a < b <b>" the scan refuses the first one,
    // moves on and still finds the real tag.
    if (body.empty() || body.find('<') != std::string_view::npos) return 0;
    tag = {};
    if (body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    std::size_t nameEnd = 0;
    while (nameEnd < body.size() && std::isalpha(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
    // Letters must follow '<' or '</' directly, so "<3>" and "< b>" stay text.
    if (nameEnd == 0) return 0;
    tag.name = Lower(body.substr(0, nameEnd));
    std::string_view rest = body.substr(nameEnd);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '=') {
        tag.value = std::string(Unquote(rest.substr(1)));
    } else if (rest.starts_with("name=")) {
        tag.value = std::string(Unquote(rest.substr(5)));
    } else if (!rest.empty()) {
        // Anything after the name other than a value refuses the tag, as in "<b foo>".
        return 0;
    }
    return close - i + 1;
}

enum class Kind { Color, Bold, Size, Mono };

struct Parser {
    const TextStyle base;
    std::vector<TextRun> runs;
    std::vector<std::pair<Kind, TextStyle>> stack;  // style before each open tag
    TextStyle style;

    // Adds text in the current style, extending the last run when every style field matches. This
    // rejoins a refused tag with the words before it, and tags with nothing between them leave no
    // empty run.
    void Append(std::string_view text) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().kind == TextRun::Kind::Text) {
            const auto& s = runs.back().style;
            if (s.color.r == style.color.r && s.color.g == style.color.g && s.color.b == style.color.b &&
                s.color.a == style.color.a && s.bold == style.bold && s.size == style.size &&
                s.monospace == style.monospace) {
                runs.back().text += text;
                return;
            }
        }
        runs.push_back({TextRun::Kind::Text, std::string(text), style});
    }

    void Open(Kind kind, TextStyle next) {
        stack.emplace_back(kind, style);
        style = next;
    }

    // Restores the style from before the nearest open tag of this kind and forgets the tags opened
    // inside it. In "<color=red>a<b>b</color>c</b>" the colour's end also ends the bold, so the
    // final "</b>" finds no partner and is shown as text.
    bool Close(Kind kind) {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->first != kind) continue;
            style = it->second;
            // A reverse iterator's base is one element past it, so stepping on once first makes
            // the erase include the matched tag itself.
            stack.erase(std::next(it).base(), stack.end());
            return true;
        }
        return false;
    }

    // Answers false for a tag it cannot use, and does so before changing the style, the stack or
    // the runs, so the caller can print the tag literally.
    bool Apply(const Tag& tag) {
        if (tag.name == "br" && !tag.closing) {
            runs.push_back({TextRun::Kind::LineBreak, "", style});
            return true;
        }
        if (tag.name == "sprite" && !tag.closing && !tag.value.empty()) {
            runs.push_back({TextRun::Kind::Sprite, tag.value, style});
            return true;
        }
        Kind kind;
        if (tag.name == "color") kind = Kind::Color;
        else if (tag.name == "b") kind = Kind::Bold;
        else if (tag.name == "size") kind = Kind::Size;
        else if (tag.name == "mspace") kind = Kind::Mono;
        else return false;
        if (tag.closing) return Close(kind);
        // Values are parsed into a copy, so a bad value leaves the current style as it was.
        TextStyle next = style;
        switch (kind) {
            case Kind::Color:
                if (!ParseColor(tag.value, next.color)) return false;
                break;
            case Kind::Bold:
                if (!tag.value.empty()) return false;
                next.bold = true;
                break;
            case Kind::Size: {
                std::string_view v = tag.value;
                float f = 0;
                if (v.ends_with('%')) {
                    if (!ParseNumber(v.substr(0, v.size() - 1), f)) return false;
                    // A percentage is relative to the enclosing size, not the base: 50% inside 24
                    // gives 12, and another 50% inside that gives 6.
                    next.size = style.size * f / 100.f;
                } else {
                    if (v.ends_with("px")) v.remove_suffix(2);
                    if (!ParseNumber(v, f) || f <= 0) return false;
                    next.size = f;
                }
                break;
            }
            case Kind::Mono: {
                std::string_view v = tag.value;
                float f = 0;
                const bool em = v.ends_with("em");
                if (em) v.remove_suffix(2);
                if (!ParseNumber(v, f) || f <= 0) return false;
                // The em width is fixed when the tag opens: 0.5em at size 24 is 12 pixels, and a
                // size tag nested inside does not change it.
                next.monospace = em ? f * style.size : f;
                break;
            }
        }
        Open(kind, next);
        return true;
    }
};

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
    text = Unquote(text);
    if (text.starts_with('#')) {
        std::string_view h = text.substr(1);
        int d[8];
        // Stopping at eight digits keeps the array in bounds; longer strings are then refused by
        // the length checks below.
        for (std::size_t i = 0; i < h.size() && i < 8; ++i)
            if ((d[i] = Hex(h[i])) < 0) return false;
        if (h.size() == 3 || h.size() == 4) {
            // A single digit is scaled by 15, so 'f' gives exactly 1, the same as "ff" in the long
            // form. Without alpha digits the colour is opaque.
            out = {d[0] / 15.f, d[1] / 15.f, d[2] / 15.f, h.size() == 4 ? d[3] / 15.f : 1.f};
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.5.
            out = {k(d[0] * 16 + d[1]), k(d[2] * 16 + d[3]), k(d[4] * 16 + d[5]),
                   h.size() == 8 ? k(d[6] * 16 + d[7]) : 1.f};
            return true;
        }
        return false;
    }
    const std::string name = Lower(text);
    for (const auto& n : kNamed) {
        if (n.name == name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// The text from textStart up to i is still waiting to be added. It is flushed before each line
// break or tag, and once more at the end, so that it takes the style in force where it stood.
std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base) {
    Parser p{base, {}, {}, base};
    std::size_t i = 0, textStart = 0;
    while (i < markup.size()) {
        if (markup[i] == '\n' || markup[i] == '\r') {
            // The localization table keeps a cell's line breaks as CR LF: one break, not two.
            p.Append(markup.substr(textStart, i - textStart));
            p.runs.push_back({TextRun::Kind::LineBreak, "", p.style});
            if (markup[i] == '\r' && i + 1 < markup.size() && markup[i + 1] == '\n') ++i;
            textStart = ++i;
            continue;
        }
        Tag tag;
        const std::size_t len = markup[i] == '<' ? ReadTag(markup, i, tag) : 0;
        if (len == 0) {
            // A '<' that starts no tag is simply left in the waiting text.
            ++i;
            continue;
        }
        std::string_view before = markup.substr(textStart, i - textStart);
        // The style changes after the text before the tag, so append that first.
        const TextStyle saved = p.style;
        const auto savedStack = p.stack.size();
        p.Append(before);
        if (!p.Apply(tag)) {
            p.style = saved;
            p.stack.resize(std::min(savedStack, p.stack.size()));
            p.Append(markup.substr(i, len));
        }
        i += len;
        textStart = i;
    }
    p.Append(markup.substr(textStart));
    // The runs are a member of a local object, which a plain return would copy, hence the explicit
    // move.
    return std::move(p.runs);
}

// Reuses the full parser, so refused tags stay in the plain text just as they stay on screen. The
// style passed in has no effect on the result.
std::string PlainText(std::string_view markup) {
    std::string out;
    for (const auto& run : Parse(markup, TextStyle{})) {
        switch (run.kind) {
            case TextRun::Kind::Text: out += run.text; break;
            case TextRun::Kind::LineBreak: out += '\n'; break;
            case TextRun::Kind::Sprite: out += "[" + run.text + "]"; break;
        }
    }
    return out;
}

}  // namespace Engine::RichText
