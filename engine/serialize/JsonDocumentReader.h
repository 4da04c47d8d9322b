#pragma once
// Reads a record through its field declaration from a parsed JsonDocument, by the same rules as
// JsonReader (FieldRules): missing keys keep their value, unknown keys are ignored, a value of the
// wrong kind or range is skipped and logged. Strings are copied once, from the document's buffer
// into the field.
#include <string_view>
#include <vector>

#include "engine/serialize/FieldRules.h"
#include "engine/serialize/JsonDocument.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

class JsonDocumentReader final : public Visitor {
public:
    using Index = JsonDocument::Index;
    // Starts at `node` of `doc` (the root by default); `doc` must outlive the reader.
    explicit JsonDocumentReader(const JsonDocument& doc, Index node = JsonDocument::Root());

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
    bool PeekIsArray(std::string_view key) override;

    // The value the next `key` names in the current scope, or JsonDocument::kNone.
    Index Peek(std::string_view key) const;

private:
    struct Scope {
        Index node;
        Index next;            // array: the next element
        std::uint32_t left;    // array: elements not visited yet
    };
    Index Find(std::string_view key);
    FieldRules::Seen See(Index i) const;
    // Logs that the value `i`, found under `key` in the current scope, was left out.
    void Refuse(Index i, std::string_view key, std::string_view why) const;
    const JsonDocument& _doc;
    std::vector<Scope> _stack;
};

// Parses `text` with the strict parser (an ArgumentError names what is wrong: "malformed JSON",
// "JSON text is not an object") and reads `record` from its top object.
template <class T>
void ParseJsonInto(std::string_view text, T& record) {
    const JsonDocument doc = JsonDocument::ParseObject(text);
    JsonDocumentReader r(doc);
    record.Fields(r);
}

}  // namespace Engine
