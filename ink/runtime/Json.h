#pragma once
// A small, fast JSON reader (into a flat, read-only document) and writer for story and state files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ink {

class JsonDocument;

// One value of a parsed document; arrays and objects refer to a contiguous range of children.
struct JsonValue {
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    bool hasPoint = false;  // a number written with a decimal point
    double number = 0;
    std::string_view string;
    uint32_t first = 0;
    uint32_t count = 0;

    bool isNull() const { return kind == Kind::Null; }
    bool isBool() const { return kind == Kind::Bool; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
};

// Owns the text and all values; values stay valid as long as the document lives.
class JsonDocument {
public:
    // Throws FormatError with line and column on malformed or truncated input. A BOM is skipped.
    explicit JsonDocument(std::string_view text);
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    const JsonValue& root() const { return root_; }
    const JsonValue& child(const JsonValue& v, uint32_t i) const { return nodes_[v.first + i]; }
    std::string_view key(const JsonValue& v, uint32_t i) const { return keys_[v.first + i]; }
    // Member of an object by key, or nullptr.
    const JsonValue* find(const JsonValue& object, std::string_view name) const;

private:
    friend class JsonParser;
    std::string text_;
    std::vector<JsonValue> nodes_;
    std::vector<std::string_view> keys_;
    JsonValue root_;
};

// Appends JSON text; commas are placed automatically. Numbers are written the way JavaScript prints them.
class JsonWriter {
public:
    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view name);
    void String(std::string_view s);
    void Int(double value);  // written without a fraction, like the reference writer
    void Float(double value);
    void Bool(bool b);
    void Null();
    void Raw(std::string_view json);
    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void Separate();
    std::string out_;
    std::vector<bool> hasItems_;
    bool afterKey_ = false;
};

// Appends s as a quoted JSON string, escaped as JSON.stringify does; bytes that are not UTF-8 are
// written as U+FFFD, so the JSON is always valid UTF-8.
void AppendJsonString(std::string& out, std::string_view s);
// JavaScript's Number.prototype.toString for a double.
std::string JsNumberToString(double v);
void AppendJsNumber(std::string& out, double v);

}  // namespace Ink
