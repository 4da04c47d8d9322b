/*
 * Implements the conversions, truth test, printing and equality of a tagged value whose type_
 * decides which of number_, text_ and list_ means anything. Numeric and boolean values share
 * number_, while text and lists sit behind shared pointers that may be null and are read through
 * text() and list(). Conversions build a new Value and leave the source untouched; those with no
 * meaning throw StoryError.
 */
#include "ink/runtime/Value.h"

#include <cmath>
#include <cstdlib>

#include "ink/runtime/Json.h"
#include "ink/runtime/StoryError.h"

namespace Ink {

namespace {
// Static storage lets text() and list() return a reference even when the value holds no pointer.
const std::string kEmpty;
const InkList kEmptyList;

// The finite check matters because floor(infinity) equals infinity and would otherwise pass as
// whole.
bool IsWholeNumber(double v) { return std::isfinite(v) && std::floor(v) == v; }

// JavaScript's parseInt-like acceptance used by the reference: optional sign and digits only.
bool ParseIntStrict(const std::string& s, double& out) {
    // On rejection out stays unwritten. "-12" gives -12, while "", "+" and "12.5" fail.
    if (s.empty()) return false;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') i = 1;
    if (i >= s.size()) return false;
    // isdigit is undefined for negative arguments, which a plain char can produce for non-ASCII
    // bytes, hence the cast.
    for (size_t j = i; j < s.size(); ++j) if (!isdigit((unsigned char)s[j])) return false;
    out = std::strtod(s.c_str(), nullptr);
    return true;
}
bool ParseFloatLoose(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod leaves end at the start when it converts nothing, so "2.5abc" yields 2.5 and "abc"
    // fails.
    return end != s.c_str();
}
}  // namespace

const char* ValueTypeName(ValueType t) {
    switch (t) {
    case ValueType::Bool: return "Bool";
    case ValueType::Int: return "Int";
    case ValueType::Float: return "Float";
    case ValueType::List: return "List";
    case ValueType::String: return "String";
    case ValueType::DivertTarget: return "DivertTarget";
    case ValueType::VariablePointer: return "VariablePointer";
    case ValueType::Void: return "Void";
    case ValueType::Tag: return "Tag";
    case ValueType::Null: return "Null";
    }
    return "?";
}

// 3.0 becomes an Int, 2.5 a Float; infinities and NaN also become Float.
Value Value::Number(double v) { return IsWholeNumber(v) ? Int(v) : Float(v); }

const std::string& Value::text() const { return text_ ? *text_ : kEmpty; }
const InkList& Value::list() const { return list_ ? *list_ : kEmptyList; }

bool Value::IsTruthy() const {
    switch (type_) {
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::Float: return number_ != 0;
    case ValueType::String: return !text().empty();
    case ValueType::List: return list().Count() > 0;
    case ValueType::DivertTarget: throw StoryError("Shouldn't be checking the truthiness of a divert target");
    case ValueType::VariablePointer: throw StoryError("Shouldn't be checking the truthiness of a variable pointer");
    // Void, Tag and Null count as false, even a Tag with text.
    default: return false;
    }
}

std::string Value::ToString() const {
    switch (type_) {
    case ValueType::Bool: return number_ != 0 ? "true" : "false";
    case ValueType::Int:
    case ValueType::Float: return JsNumberToString(number_);
    case ValueType::String:
    case ValueType::Tag: return text();
    case ValueType::List: return list().ToString();
    case ValueType::DivertTarget: return "DivertTargetValue(" + text() + ")";
    case ValueType::VariablePointer: return "VariablePointerValue(" + text() + ")";
    case ValueType::Void: return "void";
    case ValueType::Null: return "null";
    }
    return {};
}

Value Value::Cast(ValueType to) const {
    if (to == type_) return *this;
    // Only builds the exception; each caller throws it. Types appear as enum numbers, so a failed
    // String to Bool cast reads "from 3 to -1".
    auto bad = [&]() {
        return StoryError("Can't cast " + ToString() + " from " + std::to_string(int(type_)) + " to " + std::to_string(int(to)));
    };
    switch (type_) {
    case ValueType::Bool:
        if (to == ValueType::Int) return Int(number_);
        if (to == ValueType::Float) return Float(number_);
        if (to == ValueType::String) return String(number_ != 0 ? "true" : "false");
        throw bad();
    case ValueType::Int:
        if (to == ValueType::Bool) return Bool(number_ != 0);
        if (to == ValueType::Float) return Float(number_);
        if (to == ValueType::String) return String(JsNumberToString(number_));
        throw bad();
    case ValueType::Float:
        if (to == ValueType::Bool) return Bool(number_ != 0);
        if (to == ValueType::Int) return Int(number_);
        if (to == ValueType::String) return String(JsNumberToString(number_));
        throw bad();
    case ValueType::String: {
        double d = 0;
        // A failed parse falls through to the throw: "12.5" casts to Float but not to Int.
        if (to == ValueType::Int && ParseIntStrict(text(), d)) return Int(d);
        if (to == ValueType::Float && ParseFloatLoose(text(), d)) return Float(d);
        throw bad();
    }
    case ValueType::List: {
        // A list converts through its maximum item; MaxItem() returns null when there is none,
        // giving 0 or an empty string.
        const InkListItem* m = list().MaxItem();
        if (to == ValueType::Int) return Int(m ? m->value : 0);
        if (to == ValueType::Float) return Float(m ? m->value : 0);
        if (to == ValueType::String) return String(m ? m->fullName() : std::string());
        throw bad();
    }
    default: throw bad();
    }
}

// No coercion happens here: Int 1 and Float 1 differ, so mixed operands need a Cast to a common
// type first.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
    case ValueType::Bool:
    case ValueType::Int:
    case ValueType::Float: return number_ == o.number_;
    case ValueType::List: return list().Equals(o.list());
    // number_ holds the context index, so equal names in different contexts are different
    // pointers.
    case ValueType::VariablePointer: return text() == o.text() && number_ == o.number_;
    case ValueType::Void:
    case ValueType::Null: return true;
    default: return text() == o.text();
    }
}

}  // namespace Ink
