/*
 * Answers a record's field calls straight from the parsed node array. A stack of scopes holds the
 * open containers: in an object a field is looked up by key, in an array the key is ignored and
 * the next element is taken. A value that does not fit is refused with a reason from FieldRules
 * and logged with its path. Begin calls push a scope only when they return true, and only then may
 * the matching End follow to pop it.
 */
#include "engine/serialize/JsonDocumentReader.h"

#include <limits>
#include <string>

namespace Engine {

JsonDocumentReader::JsonDocumentReader(const JsonDocument& doc, Index node) : _doc(doc) {
    _stack.reserve(8);
    // Only an array scope uses `next` and `left`. A start node that is neither object nor array is
    // accepted, and every lookup in it then finds nothing.
    _stack.push_back({node, node + 1, _doc.IsArray(node) ? static_cast<std::uint32_t>(_doc.Size(node)) : 0u});
}

JsonDocumentReader::Index JsonDocumentReader::Peek(std::string_view key) const {
    const Scope& s = _stack.back();
    if (_doc.IsArray(s.node)) return s.left ? s.next : JsonDocument::kNone;
    if (!_doc.IsObject(s.node)) return JsonDocument::kNone;
    return _doc.Find(s.node, key);
}

JsonDocumentReader::Index JsonDocumentReader::Find(std::string_view key) {
    Scope& s = _stack.back();
    if (_doc.IsArray(s.node)) {
        if (!s.left) return JsonDocument::kNone;
        const Index i = s.next;
        // Next skips all of a nested element. The element counts as used even if it is refused
        // later, so in [1,"x",3] the 3 still goes to the third read.
        s.next = _doc.Next(i);
        --s.left;
        return i;
    }
    if (!_doc.IsObject(s.node)) return JsonDocument::kNone;
    return _doc.Find(s.node, key);
}

bool JsonDocumentReader::PeekIsArray(std::string_view key) {
    const Index i = Peek(key);
    return i != JsonDocument::kNone && _doc.IsArray(i);
}

FieldRules::Seen JsonDocumentReader::See(Index i) const {
    FieldRules::Seen seen;
    seen.kind = _doc.Kind(i);
    switch (seen.kind) {
        case JsonDocument::EKind::Int: seen.i = _doc.Int(i); break;
        case JsonDocument::EKind::UInt: seen.u = _doc.UInt(i); break;
        case JsonDocument::EKind::Double: seen.d = _doc.Double(i); break;
        case JsonDocument::EKind::String: seen.s = _doc.String(i); break;
        default: break;
    }
    return seen;
}

void JsonDocumentReader::Refuse(Index i, std::string_view key, std::string_view why) const {
    // The path is rebuilt from the document only now: an object's value follows its key, and an
    // array scope knows how many of its elements are left.
    std::string path;
    auto step = [&](const Scope& s, Index child, std::string_view name) {
        if (_doc.IsArray(s.node)) {
            // Find has already taken the element off `left`: with the third of five taken, 5 - 2 -
            // 1 gives [2]. This holds for outer scopes too, since their element was taken on the
            // way in.
            path += "[" + std::to_string(_doc.Size(s.node) - s.left - 1) + "]";
            return;
        }
        if (!path.empty()) path += '.';
        path += child == JsonDocument::kNone ? name : _doc.String(child - 1);
    };
    for (std::size_t k = 1; k < _stack.size(); ++k) step(_stack[k - 1], _stack[k].node, {});
    step(_stack.back(), JsonDocument::kNone, key);
    FieldRules::Report(path, See(i), why);
}

void JsonDocumentReader::Value(std::string_view key, bool& v) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return;
    if (auto why = FieldRules::Bool(See(i), v)) Refuse(i, key, *why);
}

void JsonDocumentReader::Value(std::string_view key, std::int64_t& v) {
    Integer(key, v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

void JsonDocumentReader::Integer(std::string_view key, std::int64_t& v, std::int64_t min, std::int64_t max) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return;
    if (auto why = FieldRules::Integer(See(i), v, min, max)) Refuse(i, key, *why);
}

void JsonDocumentReader::Value(std::string_view key, double& v) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return;
    if (auto why = FieldRules::Number(See(i), v)) Refuse(i, key, *why);
}

void JsonDocumentReader::Value(std::string_view key, std::string& v) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return;
    if (_doc.IsString(i)) v.assign(_doc.String(i));
    else if (auto why = FieldRules::Kind(See(i), JsonDocument::EKind::String, "a text")) Refuse(i, key, *why);
}

bool JsonDocumentReader::BeginObject(std::string_view key) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return false;
    if (!_doc.IsObject(i)) {
        if (auto why = FieldRules::Kind(See(i), JsonDocument::EKind::Object, "an object")) Refuse(i, key, *why);
        return false;
    }
    _stack.push_back({i, i + 1, 0});
    return true;
}

void JsonDocumentReader::EndObject() { _stack.pop_back(); }

bool JsonDocumentReader::BeginArray(std::string_view key, std::size_t& count) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return false;
    if (!_doc.IsArray(i)) {
        if (auto why = FieldRules::Kind(See(i), JsonDocument::EKind::Array, "an array")) Refuse(i, key, *why);
        return false;
    }
    // `count` is written only here, so it stays untouched when the array is missing or refused.
    count = _doc.Size(i);
    _stack.push_back({i, i + 1, static_cast<std::uint32_t>(count)});
    return true;
}

// Elements left unread are dropped with the scope; an enclosing array had already moved past this
// whole one when it was entered.
void JsonDocumentReader::EndArray() { _stack.pop_back(); }

}  // namespace Engine
