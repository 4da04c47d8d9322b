#include "engine/serialize/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/serialize/JsonStringEncoder.h"
#include "engine/serialize/Utf8.h"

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

// The quoted length first, so the text is written into place with no per-escape append.
void Quote(std::string& out, std::string_view text) {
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

}  // namespace

bool JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    if (Utf8::IsValid(text)) {
        Quote(out, text);
        return true;
    }
    // A text from content or the player (a scene id, a name) may hold any bytes; the readers
    // refuse invalid UTF-8, so the whole file would be lost on the next start.
    Quote(out, Utf8::Repaired(text));
    return false;
}

void JsonWriter::Key(std::string_view key) {
    if (_scopes.empty()) return;
    if (!_scopes.back().first) _out += ',';
    _scopes.back().first = false;
    if (!key.empty()) {
        Text(key, key);
        _out += ':';
    }
}

void JsonWriter::Text(std::string_view key, std::string_view text) {
    if (AppendQuoted(_out, text) || _repairLogged) return;
    _repairLogged = true;
    const std::string_view name = !key.empty() || _scopes.empty() ? key : _scopes.back().key;
    Log::Write(LogLevel::Warning, "JSON writer: invalid UTF-8 in \"" + Utf8::Repaired(name) +
                                      "\" written with U+FFFD in place of the invalid bytes");
}

void JsonWriter::Open(char bracket, std::string_view key) {
    Key(key);
    _out += bracket;
    _scopes.push_back({true, key});
}

void JsonWriter::Close(char bracket) {
    _out += bracket;
    _scopes.pop_back();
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
    Text(key, v);
}

void JsonWriter::BeginRoot() {
    _out += '{';
    _scopes.push_back({});
}

bool JsonWriter::BeginObject(std::string_view key) {
    Open('{', key);
    return true;
}

void JsonWriter::EndObject() { Close('}'); }

bool JsonWriter::BeginArray(std::string_view key, std::size_t&) {
    Open('[', key);
    return true;
}

void JsonWriter::EndArray() { Close(']'); }

}  // namespace Engine
