#pragma once
// Writes a record as compact JSON, keys in the order the record declares them. Whatever it writes
// the readers accept: a text that is not valid UTF-8 is written with U+FFFD in place of each
// invalid sequence (logged once per record).
#include <string>
#include <vector>

#include "engine/serialize/Visitor.h"

namespace Engine {

class JsonWriter final : public Visitor {
public:
    bool Reading() const override { return false; }
    void Value(std::string_view key, bool& v) override;
    void Value(std::string_view key, std::int64_t& v) override;
    void Value(std::string_view key, double& v) override;
    void Value(std::string_view key, float& v) override;
    void Value(std::string_view key, std::string& v) override;
    bool BeginObject(std::string_view key) override;
    void EndObject() override;
    bool BeginArray(std::string_view key, std::size_t& count) override;
    void EndArray() override;

    // Starts the top-level object; `Text()` is complete after the matching EndObject.
    void BeginRoot();
    const std::string& Text() const { return _out; }
    std::string Take() { return std::move(_out); }

    // Quotes `text`; one that is not valid UTF-8 gets U+FFFD in place of each invalid sequence,
    // and the answer is false.
    static bool AppendQuoted(std::string& out, std::string_view text);

private:
    struct Scope {
        bool first = true;     // no element written yet
        std::string_view key;  // the object's or array's own key, for messages
    };
    void Key(std::string_view key);
    void Open(char bracket, std::string_view key);
    void Close(char bracket);
    void Text(std::string_view key, std::string_view text);
    std::string _out;
    std::vector<Scope> _scopes;
    bool _repairLogged = false;
};

// The record's fields as one compact JSON object.
template <class T>
std::string ToJson(T& record) {
    JsonWriter w;
    w.BeginRoot();
    record.Fields(w);
    w.EndObject();
    return w.Take();
}

}  // namespace Engine
