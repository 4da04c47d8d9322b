#include "engine/serialize/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

template <class F>
void AppendNumber(std::string& out, F v) {
    if (!std::isfinite(v)) {  // JSON has no infinities or NaN; keep the file parseable
        out += '0';
        return;
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

}  // namespace

void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void JsonWriter::Key(std::string_view key) {
    if (_first.empty()) return;
    if (!_first.back()) _out += ',';
    _first.back() = false;
    if (!key.empty()) {
        AppendQuoted(_out, key);
        _out += ':';
    }
}

void JsonWriter::Value(std::string_view key, bool& v) {
    Key(key);
    _out += v ? "true" : "false";
}

void JsonWriter::Value(std::string_view key, std::int64_t& v) {
    Key(key);
    AppendNumber(_out, v);
}

void JsonWriter::Value(std::string_view key, double& v) {
    Key(key);
    AppendNumber(_out, v);
}

void JsonWriter::Value(std::string_view key, float& v) {
    Key(key);
    AppendNumber(_out, v);
}

void JsonWriter::Value(std::string_view key, std::string& v) {
    Key(key);
    AppendQuoted(_out, v);
}

void JsonWriter::BeginRoot() {
    _out += '{';
    _first.push_back(true);
}

bool JsonWriter::BeginObject(std::string_view key) {
    Key(key);
    _out += '{';
    _first.push_back(true);
    return true;
}

void JsonWriter::EndObject() {
    _out += '}';
    _first.pop_back();
}

bool JsonWriter::BeginArray(std::string_view key, std::size_t&) {
    Key(key);
    _out += '[';
    _first.push_back(true);
    return true;
}

void JsonWriter::EndArray() {
    _out += ']';
    _first.pop_back();
}

}  // namespace Engine
