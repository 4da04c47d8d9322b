#include "engine/serialize/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/serialize/JsonStringEncoder.h"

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

// The quoted length first, so the text is written into place with no per-escape append.
void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    const std::size_t size = JsonStringEncoder::QuotedSize(text);
    const std::size_t room = at + size + JsonStringEncoder::kSlack;
    // A large string grows the buffer by a quarter, not twice: what follows it is usually small,
    // and a buffer twice the file's size is memory the save does not need.
    if (room > out.capacity()) out.reserve(room + room / 4);
    out.resize(room);
    JsonStringEncoder::Quote(out.data() + at, text);
    out.resize(at + size);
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
