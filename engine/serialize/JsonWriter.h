#pragma once
// Writes a record as compact JSON, keys in the order the record declares them.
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

    static void AppendQuoted(std::string& out, std::string_view text);

private:
    void Key(std::string_view key);
    std::string _out;
    std::vector<bool> _first;  // per open scope: no element written yet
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
