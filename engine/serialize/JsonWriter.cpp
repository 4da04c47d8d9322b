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
    std::size_t run = 0;  // start of the pending run of bytes copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    out.append(text.data() + run, text.size() - run);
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
    const std::size_t start = _out.size();
    AppendNumber(_out, v);
    // Save files write floats as decimal numbers: a whole value keeps its ".0".
    if (std::isfinite(v) && _out.find_first_of(".e", start) == std::string::npos) _out += ".0";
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
