#pragma once
// A JSON text parsed strictly into one flat array of values, its strings decoded in place in the
// document's copy of the text: two allocations for a whole save file instead of one per node. Values are addressed by index;
// a container is followed by its children, an object's children being key and value in turn.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonDocument {
public:
    using Index = std::uint32_t;
    static constexpr Index kNone = 0xFFFFFFFFu;
    enum class EKind : std::uint8_t { Null, False, True, Int, UInt, Double, String, Object, Array };

    // Malformed input (or a text of 4 GiB or more) answers nullopt. Texts nest at most 512 deep.
    static std::optional<JsonDocument> Parse(std::string_view text);
    // The document of a text whose top value is an object; otherwise an ArgumentError
    // ("malformed JSON" or "JSON text is not an object").
    static JsonDocument ParseObject(std::string_view text);
    // The same, taking the text over (no copy): its bytes become the document's buffer.
    static std::optional<JsonDocument> ParseOwned(std::string&& text);
    static JsonDocument ParseObjectOwned(std::string&& text);

    static constexpr Index Root() { return 0; }
    EKind Kind(Index i) const { return _nodes[i].kind; }
    bool IsObject(Index i) const { return Kind(i) == EKind::Object; }
    bool IsArray(Index i) const { return Kind(i) == EKind::Array; }
    bool IsString(Index i) const { return Kind(i) == EKind::String; }
    bool IsBool(Index i) const { return Kind(i) == EKind::False || Kind(i) == EKind::True; }
    bool IsNumber(Index i) const { return Kind(i) >= EKind::Int && Kind(i) <= EKind::Double; }

    bool Bool(Index i) const { return Kind(i) == EKind::True; }
    std::int64_t Int(Index i) const { return static_cast<std::int64_t>(_nodes[i].bits); }
    std::uint64_t UInt(Index i) const { return _nodes[i].bits; }
    double Double(Index i) const;  // any number, as a double
    std::string_view String(Index i) const { return {_chars.data() + _nodes[i].bits, _nodes[i].count}; }
    // Members of an object, elements of an array.
    std::size_t Size(Index i) const { return _nodes[i].count; }

    // The value after `i` and everything inside it.
    Index Next(Index i) const {
        const Node& n = _nodes[i];
        return n.kind == EKind::Object || n.kind == EKind::Array ? static_cast<Index>(n.bits) : i + 1;
    }
    // The value of the last member named `key` (the one a DOM would keep), or kNone.
    Index Find(Index object, std::string_view key) const;

private:
    friend class JsonDocumentBuilder;
    struct Node {
        std::uint64_t bits;   // number; string offset in _chars; container: index past its end
        std::uint32_t count;  // string length; member or element count
        EKind kind;
    };
    std::vector<Node> _nodes;
    std::string _chars;  // the text, its strings decoded over their JSON form
};

}  // namespace Engine
