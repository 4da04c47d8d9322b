/*
 * Turns a raw story line into normalized text plus a tag map that the look-ups search. The raw tag
 * list is the source of truth: it is what gets serialized and printed, while the map is derived
 * from it on construction and again after reading. Match is the base of the other look-ups.
 */
#include "game/story/TaggedText.h"

#include "engine/core/Errors.h"
#include "engine/core/Trim.h"
#include "game/story/ConstInk.h"

namespace Kalvo::Model::Ink {

using Engine::Trim;

TaggedText::TaggedText(std::string text) : TaggedText(std::move(text), {}) {}

TaggedText::TaggedText(std::string text, std::vector<std::string> tags)
    : _text(NormalizeText(text)), _tags(std::move(tags)) {
    BuildDict();
}

const TaggedText& TaggedText::Empty() {
    static const TaggedText empty;
    return empty;
}

std::string TaggedText::NormalizeText(std::string_view text) {
    std::string out(Trim(text));
    if (out.empty()) return out;
    std::string result;
    result.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Backslash plus n, two characters, becomes one line break; a lone backslash at the end
        // stays as it is. Trimming came first, so a break written at either end of the text
        // survives.
        if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += out[i];
        }
    }
    return result;
}

std::pair<std::string, std::string> TaggedText::ParseTag(const std::string& tag) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "fade:2" yields {"fade", "2"} and "continue" yields {"continue", ""}. "a:b:c" has three
    // parts and ":x" an empty key, so both throw.
    for (;;) {
        const std::size_t at = tag.find(Const::Ink::Command::Separator, start);
        parts.emplace_back(tag.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (parts.size() != 1 && parts.size() != 2)
        throw Engine::ArgumentError("expected 1 or 2 elements in '" + tag + "'");
    if (parts[0].empty()) throw Engine::ArgumentError("empty tag in '" + tag + "'");
    return {parts[0], parts.size() == 2 ? parts[1] : std::string()};
}

void TaggedText::BuildDict() {
    _dict.clear();
    for (const auto& tag : _tags) {
        auto [key, value] = ParseTag(tag);
        // Checked by hand because emplace would silently keep the first value of a repeated key.
        if (_dict.contains(key))
            throw Engine::ArgumentError("An item with the same key has already been added. Key: " + key);
        _dict.emplace(std::move(key), std::move(value));
    }
}

bool TaggedText::Match(std::string_view tag, std::string& value) const {
    if (tag.empty()) throw Engine::ArgumentError("tag is null or empty");
    const auto it = _dict.find(tag);
    // On a miss the caller's value is left untouched, so a default set beforehand holds.
    if (it == _dict.end()) return false;
    value = it->second;
    return true;
}

bool TaggedText::HasTag(std::string_view tag) const {
    std::string ignored;
    return Match(tag, ignored);
}

TagInfo TaggedText::MatchTag(std::string_view tag) const {
    std::string value;
    if (!Match(tag, value)) return TagInfo::Empty();
    return TagInfo{std::string(tag), std::move(value), true};
}

std::string TaggedText::ToString() const {
    std::string out = "'" + _text + "' [";
    for (std::size_t i = 0; i < _tags.size(); ++i) {
        if (i) out += ", ";
        out += _tags[i];
    }
    return out + "]";
}

void TaggedText::Fields(Engine::Visitor& v) {
    v("text", _text)("tags", _tags);
    // The map is not serialized; without this rebuild a restored line would find none of its tags.
    if (v.Reading()) BuildDict();
}

}  // namespace Kalvo::Model::Ink
