#include "game/localization/PseudoLocalization.h"

#include <array>
#include <cmath>
#include <utility>

namespace Kalvo::Localization {

namespace {

// An accented twin for each ASCII letter, all in the fonts' Latin-1 and Latin Extended-A ranges.
constexpr std::array<std::pair<char, const char*>, 52> kAccented{{
    {'a', "á"}, {'b', "ƀ"}, {'c', "ç"}, {'d', "ď"}, {'e', "é"}, {'f', "ƒ"}, {'g', "ĝ"}, {'h', "ĥ"}, {'i', "î"},
    {'j', "ĵ"}, {'k', "ķ"}, {'l', "ĺ"}, {'m', "ɱ"}, {'n', "ñ"}, {'o', "ö"}, {'p', "þ"}, {'q', "ǫ"}, {'r', "ŕ"},
    {'s', "š"}, {'t', "ţ"}, {'u', "ü"}, {'v', "ṽ"}, {'w', "ŵ"}, {'x', "ẋ"}, {'y', "ý"}, {'z', "ž"},
    {'A', "Á"}, {'B', "Ɓ"}, {'C', "Ç"}, {'D', "Ď"}, {'E', "É"}, {'F', "Ƒ"}, {'G', "Ĝ"}, {'H', "Ĥ"}, {'I', "Î"},
    {'J', "Ĵ"}, {'K', "Ķ"}, {'L', "Ĺ"}, {'M', "Ṁ"}, {'N', "Ñ"}, {'O', "Ö"}, {'P', "Þ"}, {'Q', "Ǫ"}, {'R', "Ŕ"},
    {'S', "Š"}, {'T', "Ţ"}, {'U', "Ü"}, {'V', "Ṽ"}, {'W', "Ŵ"}, {'X', "Ẋ"}, {'Y', "Ý"}, {'Z', "Ž"},
}};

const char* Accented(char c) {
    for (const auto& [plain, accented] : kAccented)
        if (plain == c) return accented;
    return nullptr;
}

// The length of a piece kept as it is: a tag "<b>", a placeholder "{0}", or 0.
std::size_t Kept(std::string_view text, std::size_t at) {
    const char open = text[at];
    const char close = open == '<' ? '>' : open == '{' ? '}' : 0;
    if (!close) return 0;
    const auto end = text.find(close, at + 1);
    return end == std::string_view::npos ? 0 : end - at + 1;
}

}  // namespace

std::string Pseudo(std::string_view text) {
    std::string out = "[";
    std::size_t letters = 0;  // characters a reader sees, whatever their bytes
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t kept = Kept(text, i)) {
            out.append(text.substr(i, kept));
            i += kept;
            continue;
        }
        const char c = text[i];
        if (const char* accented = Accented(c)) out += accented;
        else out += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\n') ++letters;
        ++i;
    }
    // 40% more to read, brackets counted, in words a line can break between.
    const auto wanted = static_cast<std::size_t>(std::ceil(static_cast<double>(letters) * 0.4));
    for (std::size_t added = 2; added < wanted; ++added) out += (added % 6 == 5) ? " " : "~";
    out += "]";
    return out;
}

}  // namespace Kalvo::Localization
