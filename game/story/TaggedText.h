#pragma once
// A story line: its text and its raw tags, with the tags parsed into a key → value map
// ("key" or "key:value"). Malformed tags fail when the line is built.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/Visitor.h"
#include "game/story/TagInfo.h"

namespace Kalvo::Model::Ink {

class TaggedText {
public:
    TaggedText() = default;
    explicit TaggedText(std::string text);
    TaggedText(std::string text, std::vector<std::string> tags);

    static const TaggedText& Empty();

    const std::string& text() const { return _text; }
    const std::vector<std::string>& tags() const { return _tags; }
    bool IsEmpty() const { return _text.empty() && _tags.empty(); }

    // Whether the line has the key; an empty key is an ArgumentError "tag is null or empty".
    bool Match(std::string_view tag, std::string& value) const;
    bool HasTag(std::string_view tag) const;
    TagInfo MatchTag(std::string_view tag) const;
    // The first key of the group (group order, not line order) that the line has.
    template <class Group>
    TagInfo MatchAny(const Group& tagsGroup) const {
        for (const auto& t : tagsGroup) {
            TagInfo info = MatchTag(std::string_view(t));
            if (info.tagFound) return info;
        }
        return TagInfo::Empty();
    }

    // "'text' [tag1, tag2]", the form error messages quote.
    std::string ToString() const;

    void Fields(Engine::Visitor& v);

    // The text as the game shows it: trimmed, each backslash-n a line break (non-empty text only).
    static std::string NormalizeText(std::string_view text);
    // Splits one raw tag into key and value with the line's error messages.
    static std::pair<std::string, std::string> ParseTag(const std::string& tag);

private:
    void BuildDict();

    std::string _text;
    std::vector<std::string> _tags;
    std::map<std::string, std::string, std::less<>> _dict;
};

}  // namespace Kalvo::Model::Ink
