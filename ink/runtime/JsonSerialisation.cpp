/*
 * Turns runtime values and output items into JSON tokens and back. Text is marked with a leading
 * '^', which keeps it apart from bare tokens such as "void" or "<>"; a lone newline is the one
 * text written without it. Objects are recognised by the key they hold. A new kind needs a branch
 * in both the writer and the reader, since a token that matches no branch ends in a FormatError.
 */
#include "ink/runtime/JsonSerialisation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ink/runtime/Path.h"
#include "ink/runtime/StoryContent.h"
#include "ink/runtime/StoryError.h"

namespace Ink {

namespace {

std::string TokenText(const JsonValue& v) {
    if (v.isString()) return std::string(v.string);
    if (v.isNumber()) return JsNumberToString(v.number);
    if (v.isBool()) return v.boolean ? "true" : "false";
    return {};
}

// The clamp comes before the cast because converting a double outside int's range is undefined:
// 3e9 becomes 2000000000, and 2.7 becomes 2. A literal such as 1e999 parses as infinity and gives
// 0. Strings go through atoi, so "12ab" is 12 and "ab" is 0.
int TokenInt(const JsonValue& v) {
    if (v.isNumber()) return std::isfinite(v.number) ? int(std::max(-2e9, std::min(2e9, v.number))) : 0;
    if (v.isString()) return std::atoi(std::string(v.string).c_str());
    return 0;
}

// Follows JavaScript's truthiness, with a missing member (null pointer) counting as false. Arrays
// and objects are true even when empty, which lets the empty list {"list":{}} be recognised.
bool Truthy(const JsonValue* v) {
    if (!v) return false;
    switch (v->kind) {
    case JsonValue::Kind::Null: return false;
    case JsonValue::Kind::Bool: return v->boolean;
    case JsonValue::Kind::Number: return v->number != 0;
    case JsonValue::Kind::String: return !v->string.empty();
    default: return true;
    }
}

// "1.5f", the compiler's spelling of some float constants.
bool IsFloatSpelling(std::string_view s, double& out) {
    size_t i = 0;
    while (i < s.size() && isdigit((unsigned char)s[i])) ++i;
    // There must be room after the leading digits for a separator, a digit and the 'f': "1.5f" has
    // i = 1 and size 4 and passes, while "1.f" has size 3 and fails. A leading sign fails too, as
    // i stays 0.
    if (i == 0 || i + 2 >= s.size() + 0 || i >= s.size()) return false;
    ++i;  // any one character, as the reference's pattern allows
    size_t fracStart = i;
    while (i < s.size() && isdigit((unsigned char)s[i])) ++i;
    if (i == fracStart || i + 1 != s.size() || s[i] != 'f') return false;
    out = std::strtod(std::string(s.substr(0, s.size() - 1)).c_str(), nullptr);
    return true;
}

Value ReadList(const JsonDocument& doc, const JsonValue& obj, const JsonValue& listObj) {
    InkList list;
    if (const JsonValue* origins = doc.find(obj, "origins"); origins && origins->isArray())
        for (uint32_t i = 0; i < origins->count; ++i) list.initialOriginNames.push_back(TokenText(doc.child(*origins, i)));
    // The caller lets through any truthy "list" member, so a number or an array can get here.
    if (!listObj.isObject()) throw FormatError("Invalid list value in ink JSON");
    for (uint32_t i = 0; i < listObj.count; ++i) {
        std::string_view key = doc.key(listObj, i);
        InkListItem item;
        // Splits at the first dot: "Colors.red" gives origin Colors and item red. An origin of "?"
        // is stored as empty.
        size_t dot = key.find('.');
        if (dot == std::string_view::npos) {
            item.itemName = std::string(key);
        } else {
            item.originName = std::string(key.substr(0, dot));
            item.itemName = std::string(key.substr(dot + 1));
            if (item.originName == "?") item.originName.clear();
        }
        item.value = TokenInt(doc.child(listObj, i));
        list.Add(std::move(item));
    }
    return Value::List(std::move(list));
}

}  // namespace

void WriteValueJson(JsonWriter& w, const Value& v) {
    switch (v.type()) {
    case ValueType::Bool: w.Bool(v.asBool()); break;
    case ValueType::Int: w.Int(v.number()); break;
    case ValueType::Float: w.Float(v.number()); break;
    case ValueType::String:
        if (v.text() == "\n") w.String("\n");
        else w.String("^" + v.text());
        break;
    case ValueType::List: {
        const InkList& l = v.list();
        w.StartObject();
        w.Key("list");
        w.StartObject();
        for (auto& item : l.items) {
            w.Key(item.fullName());
            w.Int(item.value);
        }
        w.EndObject();
        // With no items there are no keys to tell which lists the value came from, so the origin
        // names are saved on their own. A list that has items drops its initialOriginNames here.
        if (l.Count() == 0 && !l.initialOriginNames.empty()) {
            w.Key("origins");
            w.StartArray();
            for (auto& n : l.initialOriginNames) w.String(n);
            w.EndArray();
        }
        w.EndObject();
        break;
    }
    case ValueType::DivertTarget:
        w.StartObject(); w.Key("^->"); w.String(v.text()); w.EndObject();
        break;
    case ValueType::VariablePointer:
        w.StartObject(); w.Key("^var"); w.String(v.text()); w.Key("ci"); w.Int(v.contextIndex()); w.EndObject();
        break;
    case ValueType::Void: w.String("void"); break;
    case ValueType::Tag: w.StartObject(); w.Key("#"); w.String(v.text()); w.EndObject(); break;
    case ValueType::Null: w.Null(); break;
    }
}

Value ReadValueJson(const JsonDocument& doc, const JsonValue& t, NameTable& names) {
    (void)names;
    // The decimal point decides the type: 5.0 stays a float although it is whole, whereas 5 and
    // 1e3 go through Value::Number.
    if (t.isNumber()) return t.hasPoint ? Value::Float(t.number) : Value::Number(t.number);
    if (t.isBool()) return Value::Bool(t.boolean);
    if (t.isString()) {
        std::string_view s = t.string;
        double f = 0;
        if (IsFloatSpelling(s, f)) return Value::Float(f);
        // Just the first '^' is removed, so "^^a" reads as ^a and "^" as the empty string.
        if (!s.empty() && s[0] == '^') return Value::String(std::string(s.substr(1)));
        if (s == "\n") return Value::String("\n");
        if (s == "void") return Value::Void();
        throw FormatError("Invalid value in ink JSON: \"" + std::string(s) + "\"");
    }
    if (t.isObject()) {
        // An empty target is falsy and falls through to the later tests; the "#" test asks only
        // for presence, so an empty tag is accepted.
        if (const JsonValue* p = doc.find(t, "^->"); Truthy(p)) return Value::DivertTarget(TokenText(*p));
        if (const JsonValue* p = doc.find(t, "^var"); Truthy(p)) {
            const JsonValue* ci = doc.find(t, "ci");
            return Value::VariablePointer(TokenText(*p), ci ? TokenInt(*ci) : -1);
        }
        if (const JsonValue* p = doc.find(t, "list"); Truthy(p)) return ReadList(doc, t, *p);
        if (const JsonValue* p = doc.find(t, "#")) return Value::Tag(TokenText(*p));
    }
    throw FormatError("Invalid value in ink JSON");
}

// s must not be null. Empty text counts as inline whitespace, since the loop finds nothing against
// it; a newline does not.
OutputItem OutputItem::MakeText(std::shared_ptr<const std::string> s) {
    OutputItem o;
    o.kind = Kind::Text;
    o.isNewline = *s == "\n";
    o.isInlineWhitespace = true;
    for (char c : *s) if (c != ' ' && c != '\t') { o.isInlineWhitespace = false; break; }
    // Read before s is moved into owned, which leaves s null.
    o.text = *s;
    o.owned = std::move(s);
    return o;
}

void WriteOutputItemJson(JsonWriter& w, const OutputItem& item) {
    switch (item.kind) {
    case OutputItem::Kind::Text:
        if (item.isNewline) w.String("\n");
        else w.String("^" + std::string(item.text));
        break;
    case OutputItem::Kind::Glue: w.String("<>"); break;
    case OutputItem::Kind::BeginString: w.String("str"); break;
    case OutputItem::Kind::EndString: w.String("/str"); break;
    // The bare string "#" opens a tag, while a finished tag is an object with the key "#"; the
    // reader tells them apart by token type.
    case OutputItem::Kind::BeginTag: w.String("#"); break;
    case OutputItem::Kind::EndTag: w.String("/#"); break;
    case OutputItem::Kind::Tag: w.StartObject(); w.Key("#"); w.String(item.text); w.EndObject(); break;
    }
}

OutputItem ReadOutputItemJson(const JsonDocument& doc, const JsonValue& t) {
    OutputItem o;
    if (t.isString()) {
        std::string_view s = t.string;
        // The text is copied into its own shared string, so the item does not depend on the
        // document's lifetime.
        if (!s.empty() && s[0] == '^') return OutputItem::MakeText(std::make_shared<const std::string>(s.substr(1)));
        if (s == "\n") return OutputItem::MakeText(std::make_shared<const std::string>("\n"));
        if (s == "<>") { o.kind = OutputItem::Kind::Glue; return o; }
        if (s == "str") { o.kind = OutputItem::Kind::BeginString; return o; }
        if (s == "/str") { o.kind = OutputItem::Kind::EndString; return o; }
        if (s == "#") { o.kind = OutputItem::Kind::BeginTag; return o; }
        if (s == "/#") { o.kind = OutputItem::Kind::EndTag; return o; }
    } else if (t.isObject()) {
        if (const JsonValue* p = doc.find(t, "#")) {
            o.kind = OutputItem::Kind::Tag;
            o.owned = std::make_shared<const std::string>(TokenText(*p));
            o.text = *o.owned;
            return o;
        }
    } else if (t.isNumber() || t.isBool()) {
        // Numbers only reach the output as text, but tolerate them.
        return OutputItem::MakeText(std::make_shared<const std::string>(Value::Number(t.number).ToString()));
    }
    throw FormatError("Invalid item in saved output stream");
}

}  // namespace Ink
