#pragma once
// Reads a record from JSON through its field declaration (FieldRules): missing keys keep their
// value, unknown keys are ignored, a value of the wrong kind or range is skipped and logged.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/serialize/FieldRules.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

class JsonReader final : public Visitor {
public:
    explicit JsonReader(const nlohmann::json& root);

    bool Reading() const override { return true; }
    void Value(std::string_view key, bool& v) override;
    void Value(std::string_view key, std::int64_t& v) override;
    void Integer(std::string_view key, std::int64_t& v, std::int64_t min, std::int64_t max) override;
    void Value(std::string_view key, double& v) override;
    void Value(std::string_view key, std::string& v) override;
    bool BeginObject(std::string_view key) override;
    void EndObject() override;
    bool BeginArray(std::string_view key, std::size_t& count) override;
    void EndArray() override;
    bool PeekIsArray(std::string_view key) override {
        const nlohmann::json* j = Peek(key);
        return j && j->is_array();
    }

    // The JSON value the next `key` names in the current scope, or nullptr.
    const nlohmann::json* Peek(std::string_view key);

private:
    struct Scope {
        const nlohmann::json* node;
        std::size_t next = 0;  // next array element
    };
    const nlohmann::json* Find(std::string_view key);
    void Refuse(const nlohmann::json& value, std::string_view key, std::string_view why) const;
    std::vector<Scope> _stack;
};

// Parses `text` (an ArgumentError names what is wrong) and reads `record` from its top object.
template <class T>
void FromJson(std::string_view text, T& record) {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) throw ArgumentError("malformed JSON");
    if (!root.is_object()) throw ArgumentError("JSON text is not an object");
    JsonReader r(root);
    record.Fields(r);
}

}  // namespace Engine
