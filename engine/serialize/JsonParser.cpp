/*
 * Turns a text into an nlohmann::json tree in two steps: the strict parser makes the flat
 * document, then a recursive walk copies it node by node into the tree. The tree owns its strings,
 * so the document can go once the walk is done. The object variant adds the check of the top value
 * and throws where the plain one answers nullopt.
 */
#include "engine/serialize/JsonParser.h"

#include "engine/core/Errors.h"
#include "engine/serialize/JsonDocument.h"

namespace Engine {

namespace {

using Index = JsonDocument::Index;
using EKind = JsonDocument::EKind;

// Depth is bounded by the parser, so the recursion is too.
void Build(const JsonDocument& doc, Index i, nlohmann::json& out) {
    switch (doc.Kind(i)) {
        case EKind::Null: out = nullptr; return;
        case EKind::False: out = false; return;
        case EKind::True: out = true; return;
        case EKind::Int: out = doc.Int(i); return;
        case EKind::UInt: out = doc.UInt(i); return;
        case EKind::Double: out = doc.Double(i); return;
        case EKind::String: out = std::string(doc.String(i)); return;
        case EKind::Array: {
            out = nlohmann::json::array();
            out.get_ref<nlohmann::json::array_t&>().reserve(doc.Size(i));
            for (Index e = i + 1, end = doc.Next(i); e < end; e = doc.Next(e)) Build(doc, e, out.emplace_back());
            return;
        }
        case EKind::Object: {
            out = nlohmann::json::object();
            // Keys and values alternate, so the next key follows the value at k + 1. A repeated
            // key reaches the same slot and the later value replaces the earlier one, as in
            // JsonDocument::Find.
            for (Index k = i + 1, end = doc.Next(i); k < end; k = doc.Next(k + 1))
                Build(doc, k + 1, out[std::string(doc.String(k))]);
            return;
        }
    }
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    auto doc = JsonDocument::Parse(text);
    if (!doc) return std::nullopt;
    nlohmann::json out;
    Build(*doc, JsonDocument::Root(), out);
    return out;
}

nlohmann::json ParseJsonObject(std::string_view text) {
    auto root = ParseJson(text);
    if (!root) throw ArgumentError("malformed JSON");
    if (!root->is_object()) throw ArgumentError("JSON text is not an object");
    return std::move(*root);
}

}  // namespace Engine
