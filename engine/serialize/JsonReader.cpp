#include "engine/serialize/JsonReader.h"

namespace Engine {

JsonReader::JsonReader(const nlohmann::json& root) { _stack.push_back({&root}); }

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

void JsonReader::Value(std::string_view key, bool& v) {
    if (auto* j = Find(key); j && j->is_boolean()) v = j->get<bool>();
}

void JsonReader::Value(std::string_view key, std::int64_t& v) {
    auto* j = Find(key);
    if (!j) return;
    if (j->is_number_unsigned()) {
        // Above the int64 range: left as it was, never wrapped around.
        if (const auto u = j->get<std::uint64_t>(); u <= static_cast<std::uint64_t>(INT64_MAX))
            v = static_cast<std::int64_t>(u);
    }
    else if (j->is_number_integer()) v = j->get<std::int64_t>();
    else if (j->is_number_float()) {
        // Out of range would be undefined; such a value leaves the field as it was.
        const double d = j->get<double>();
        if (d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) v = static_cast<std::int64_t>(d);
    }
    else if (j->is_boolean()) v = j->get<bool>() ? 1 : 0;
}

void JsonReader::Value(std::string_view key, double& v) {
    if (auto* j = Find(key); j && j->is_number()) v = j->get<double>();
}

void JsonReader::Value(std::string_view key, std::string& v) {
    if (auto* j = Find(key); j && j->is_string()) v = j->get<std::string>();
}

bool JsonReader::BeginObject(std::string_view key) {
    auto* j = Find(key);
    if (!j || !j->is_object()) return false;
    _stack.push_back({j});
    return true;
}

void JsonReader::EndObject() { _stack.pop_back(); }

bool JsonReader::BeginArray(std::string_view key, std::size_t& count) {
    auto* j = Find(key);
    if (!j || !j->is_array()) return false;
    count = j->size();
    _stack.push_back({j});
    return true;
}

void JsonReader::EndArray() { _stack.pop_back(); }

}  // namespace Engine
