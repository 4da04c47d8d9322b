#include "engine/serialize/JsonDocumentReader.h"

namespace Engine {

JsonDocumentReader::JsonDocumentReader(const JsonDocument& doc, Index node) : _doc(doc) {
    _stack.reserve(8);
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

void JsonDocumentReader::Value(std::string_view key, bool& v) {
    if (const Index i = Find(key); i != JsonDocument::kNone && _doc.IsBool(i)) v = _doc.Bool(i);
}

void JsonDocumentReader::Value(std::string_view key, std::int64_t& v) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone) return;
    switch (_doc.Kind(i)) {
        case JsonDocument::EKind::Int: v = _doc.Int(i); break;
        case JsonDocument::EKind::Double: {
            // Out of range would be undefined; such a value leaves the field as it was.
            const double d = _doc.Double(i);
            if (d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) v = static_cast<std::int64_t>(d);
            break;
        }
        case JsonDocument::EKind::True: v = 1; break;
        case JsonDocument::EKind::False: v = 0; break;
        default: break;  // above the int64 range too: never wrapped around
    }
}

void JsonDocumentReader::Value(std::string_view key, double& v) {
    if (const Index i = Find(key); i != JsonDocument::kNone && _doc.IsNumber(i)) v = _doc.Double(i);
}

void JsonDocumentReader::Value(std::string_view key, std::string& v) {
    if (const Index i = Find(key); i != JsonDocument::kNone && _doc.IsString(i)) v.assign(_doc.String(i));
}

bool JsonDocumentReader::BeginObject(std::string_view key) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone || !_doc.IsObject(i)) return false;
    _stack.push_back({i, i + 1, 0});
    return true;
}

void JsonDocumentReader::EndObject() { _stack.pop_back(); }

bool JsonDocumentReader::BeginArray(std::string_view key, std::size_t& count) {
    const Index i = Find(key);
    if (i == JsonDocument::kNone || !_doc.IsArray(i)) return false;
    count = _doc.Size(i);
    _stack.push_back({i, i + 1, static_cast<std::uint32_t>(count)});
    return true;
}

void JsonDocumentReader::EndArray() { _stack.pop_back(); }

}  // namespace Engine
