/*
 * Answers a record's field calls from an nlohmann::json tree. The stack holds pointers into the
 * tree, so the tree must outlive the reader and stay unchanged while it reads. Lookups go by key
 * in an object and by position in an array, where `next` is the element to take. A value found is
 * brought into the form FieldRules checks, and a refusal is logged with the path rebuilt from the
 * stack. EndObject and EndArray pop without a test, so they may follow only a Begin call that
 * returned true.
 */
#include "engine/serialize/JsonReader.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Engine {

JsonReader::JsonReader(const nlohmann::json& root) { _stack.push_back({&root}); }

// Taking an array element moves `next` past it, whether it fits the field or not; Refuse relies on
// this. A scope that is neither array nor object finds nothing.
const nlohmann::json* JsonReader::Find(std::string_view key) {
    Scope& s = _stack.back();
    if (s.node->is_array()) {
        if (s.next >= s.node->size()) return nullptr;
        return &(*s.node)[s.next++];
    }
    if (!s.node->is_object()) return nullptr;
    auto it = s.node->find(key);
    return it == s.node->end() ? nullptr : &*it;
}

const nlohmann::json* JsonReader::Peek(std::string_view key) {
    Scope& s = _stack.back();
    if (s.node->is_array()) return s.next < s.node->size() ? &(*s.node)[s.next] : nullptr;
    if (!s.node->is_object()) return nullptr;
    auto it = s.node->find(key);
    return it == s.node->end() ? nullptr : &*it;
}

namespace {

FieldRules::Seen See(const nlohmann::json& j) {
    using EKind = JsonDocument::EKind;
    FieldRules::Seen seen;
    switch (j.type()) {
        case nlohmann::json::value_t::boolean: seen.kind = j.get<bool>() ? EKind::True : EKind::False; break;
        case nlohmann::json::value_t::number_integer:
            seen.kind = EKind::Int;
            seen.i = j.get<std::int64_t>();
            break;
        case nlohmann::json::value_t::number_unsigned:
            // The parser makes every non-negative integer unsigned.
            if (const auto u = j.get<std::uint64_t>(); u <= static_cast<std::uint64_t>(INT64_MAX)) {
                // Up to 2^63 - 1 both integer types end as Int, so 5 is judged the same whether
                // the tree holds it signed or unsigned; only larger values become UInt.
                seen.kind = EKind::Int;
                seen.i = static_cast<std::int64_t>(u);
            } else {
                seen.kind = EKind::UInt;
                seen.u = u;
            }
            break;
        case nlohmann::json::value_t::number_float:
            seen.kind = EKind::Double;
            seen.d = j.get<double>();
            break;
        case nlohmann::json::value_t::string:
            seen.kind = EKind::String;
            // Taken by reference because `s` is a view: a copy from get<std::string>() would be
            // gone at the end of the statement.
            seen.s = j.get_ref<const std::string&>();
            break;
        case nlohmann::json::value_t::object: seen.kind = EKind::Object; break;
        case nlohmann::json::value_t::array: seen.kind = EKind::Array; break;
        // Null lands here, and so would nlohmann's binary type; both are passed over without a log
        // line.
        default: seen.kind = EKind::Null; break;
    }
    return seen;
}

}  // namespace

void JsonReader::Refuse(const nlohmann::json& value, std::string_view key, std::string_view why) const {
    std::string path;
    auto step = [&](const Scope& s, const nlohmann::json* child, std::string_view name) {
        if (s.node->is_array()) {
            // Find has already stepped on: after the third element `next` is 3, giving [2].
            path += "[" + std::to_string(s.next - 1) + "]";
            return;
        }
        if (!path.empty()) path += '.';
        if (!child) {
            path += name;
            return;
        }
        // A value in the tree does not know its key, so the member is found by its address. The
        // cost of the search is paid only for a refused value.
        for (auto it = s.node->begin(); it != s.node->end(); ++it)
            if (&*it == child) path += it.key();
    };
    for (std::size_t k = 1; k < _stack.size(); ++k) step(_stack[k - 1], _stack[k].node, {});
    step(_stack.back(), nullptr, key);
    FieldRules::Report(path, See(value), why);
}

void JsonReader::Value(std::string_view key, bool& v) {
    const nlohmann::json* j = Find(key);
    if (!j) return;
    if (auto why = FieldRules::Bool(See(*j), v)) Refuse(*j, key, *why);
}

void JsonReader::Value(std::string_view key, std::int64_t& v) {
    Integer(key, v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

void JsonReader::Integer(std::string_view key, std::int64_t& v, std::int64_t min, std::int64_t max) {
    const nlohmann::json* j = Find(key);
    if (!j) return;
    if (auto why = FieldRules::Integer(See(*j), v, min, max)) Refuse(*j, key, *why);
}

void JsonReader::Value(std::string_view key, double& v) {
    const nlohmann::json* j = Find(key);
    if (!j) return;
    if (auto why = FieldRules::Number(See(*j), v)) Refuse(*j, key, *why);
}

void JsonReader::Value(std::string_view key, std::string& v) {
    const nlohmann::json* j = Find(key);
    if (!j) return;
    if (j->is_string()) v = j->get<std::string>();
    else if (auto why = FieldRules::Kind(See(*j), JsonDocument::EKind::String, "a text")) Refuse(*j, key, *why);
}

bool JsonReader::BeginObject(std::string_view key) {
    const nlohmann::json* j = Find(key);
    if (!j) return false;
    if (!j->is_object()) {
        // Kind answers nullopt for null, so a null returns false without a log line, like a
        // missing key.
        if (auto why = FieldRules::Kind(See(*j), JsonDocument::EKind::Object, "an object")) Refuse(*j, key, *why);
        return false;
    }
    _stack.push_back({j});
    return true;
}

void JsonReader::EndObject() { _stack.pop_back(); }

bool JsonReader::BeginArray(std::string_view key, std::size_t& count) {
    const nlohmann::json* j = Find(key);
    if (!j) return false;
    if (!j->is_array()) {
        if (auto why = FieldRules::Kind(See(*j), JsonDocument::EKind::Array, "an array")) Refuse(*j, key, *why);
        return false;
    }
    // Set only once the array is accepted; a caller must not use `count` after a false return.
    count = j->size();
    _stack.push_back({j});
    return true;
}

void JsonReader::EndArray() { _stack.pop_back(); }

}  // namespace Engine
