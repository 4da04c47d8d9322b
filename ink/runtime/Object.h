#pragma once
// The base of every piece of compiled story content, and the leaf kinds that carry no logic.
#include <cstdint>
#include <string>
#include <string_view>

#include "ink/runtime/Value.h"

namespace Ink {

struct Container;

enum class ObjectKind : uint8_t {
    Container, Text, Value, ControlCommand, NativeFunctionCall, Divert, ChoicePoint,
    VariableReference, VariableAssignment, Glue, Tag, Void,
};

struct Object {
    explicit Object(ObjectKind k) : kind(k) {}
    ObjectKind kind;
    bool flagA = false;  // spare bytes the leaf kinds use for their flags
    bool flagB = false;
    bool flagC = false;
};

// Content that knows where it sits: containers and what resolves paths relative to itself.
// Other content is placed by the pointer that reaches it, so it can be small or shared.
struct PlacedObject : Object {
    explicit PlacedObject(ObjectKind k) : Object(k) {}
    Container* parent = nullptr;
    int indexInParent = -1;  // position in the parent's content, -1 when only named
    static bool IsPlaced(ObjectKind k) {
        return k == ObjectKind::Container || k == ObjectKind::Divert || k == ObjectKind::ChoicePoint || k == ObjectKind::VariableReference;
    }
};

// Text of the content; the characters live in the story's text arena.
struct TextObject : Object {
    TextObject() : Object(ObjectKind::Text) {}
    std::string_view text;
    bool isNewline() const { return flagA; }
    bool isInlineWhitespace() const { return flagB; }
    // Already clean: starts visible, single spaces only, no tabs or line breaks (see IsPlainText).
    bool isPlain() const { return flagC; }
};

// Text the output's whitespace cleaning leaves as it is, but for one trailing space.
inline bool IsPlainText(std::string_view s) {
    if (s.empty() || s[0] == ' ') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\t' || c == '\n' || (c == ' ' && i + 1 < s.size() && s[i + 1] == ' ')) return false;
    }
    return true;
}

// A constant value in the content (number, divert target, list, ...).
struct ValueObject : Object {
    ValueObject() : Object(ObjectKind::Value) {}
    Value value;
};

// "<>": joins the text before and after it across line breaks.
struct Glue : Object {
    Glue() : Object(ObjectKind::Glue) {}
};

// A tag in the older format ({"#": "text"}), already cleaned.
struct Tag : Object {
    Tag() : Object(ObjectKind::Tag) {}
    std::shared_ptr<const std::string> text;
};

struct Void : Object {
    Void() : Object(ObjectKind::Void) {}
};

}  // namespace Ink
