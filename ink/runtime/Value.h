#pragma once
// A value of the ink language (int, float, bool, string, list, divert target, variable pointer),
// small and cheap to copy: numbers inline, text and lists shared and immutable.
#include <memory>
#include <string>
#include <string_view>

#include "ink/runtime/InkList.h"

namespace Ink {

// Ordered as the reference runtime orders them for coercion: a binary operation works in the larger type.
enum class ValueType : signed char {
    Bool = -1, Int = 0, Float = 1, List = 2, String = 3, DivertTarget = 4, VariablePointer = 5,
    Void = 10,  // what a function without return value leaves on the evaluation stack
    Tag = 11,   // a choice tag on the evaluation stack while choice text is being built
    Null = 12,  // no value
};

class Value {
public:
    Value() = default;
    static Value Int(double v) { Value r; r.type_ = ValueType::Int; r.number_ = v; return r; }
    static Value Float(double v) { Value r; r.type_ = ValueType::Float; r.number_ = v; return r; }
    static Value Bool(bool v) { Value r; r.type_ = ValueType::Bool; r.number_ = v ? 1 : 0; return r; }
    static Value String(std::string s) { return String(std::make_shared<const std::string>(std::move(s))); }
    static Value String(std::shared_ptr<const std::string> s) { Value r; r.type_ = ValueType::String; r.text_ = std::move(s); return r; }
    static Value List(InkList l) { return List(std::make_shared<const InkList>(std::move(l))); }
    static Value List(std::shared_ptr<const InkList> l) { Value r; r.type_ = ValueType::List; r.list_ = std::move(l); return r; }
    static Value DivertTarget(std::string path) { Value r; r.type_ = ValueType::DivertTarget; r.text_ = std::make_shared<const std::string>(std::move(path)); return r; }
    static Value VariablePointer(std::string name, int contextIndex = -1) {
        Value r; r.type_ = ValueType::VariablePointer; r.text_ = std::make_shared<const std::string>(std::move(name)); r.number_ = contextIndex; return r;
    }
    static Value Void() { Value r; r.type_ = ValueType::Void; return r; }
    static Value Tag(std::string text) { Value r = String(std::move(text)); r.type_ = ValueType::Tag; return r; }
    // Numbers as JavaScript makes them: a whole number is an int, anything else a float.
    static Value Number(double v);

    ValueType type() const { return type_; }
    bool isNull() const { return type_ == ValueType::Null; }
    bool isInt() const { return type_ == ValueType::Int; }
    bool isFloat() const { return type_ == ValueType::Float; }
    bool isBool() const { return type_ == ValueType::Bool; }
    bool isString() const { return type_ == ValueType::String; }
    bool isList() const { return type_ == ValueType::List; }
    bool isDivertTarget() const { return type_ == ValueType::DivertTarget; }
    bool isVariablePointer() const { return type_ == ValueType::VariablePointer; }
    bool isVoid() const { return type_ == ValueType::Void; }
    bool isTag() const { return type_ == ValueType::Tag; }
    bool isNumeric() const { return type_ == ValueType::Int || type_ == ValueType::Float; }

    double number() const { return number_; }
    int asInt() const { return int(number_); }
    float asFloat() const { return float(number_); }
    bool asBool() const { return number_ != 0; }
    // Text of a string or tag, path of a divert target, name of a variable pointer.
    const std::string& text() const;
    const std::shared_ptr<const std::string>& sharedText() const { return text_; }
    const InkList& list() const;
    const std::shared_ptr<const InkList>& sharedList() const { return list_; }
    int contextIndex() const { return int(number_); }
    void setContextIndex(int ci) { number_ = ci; }

    // Throws StoryError for divert targets and variable pointers, as the reference runtime does.
    bool IsTruthy() const;
    // As printed into the story's output.
    std::string ToString() const;
    // Throws StoryError when the value cannot be converted.
    Value Cast(ValueType to) const;
    bool operator==(const Value& o) const;

private:
    ValueType type_ = ValueType::Null;
    double number_ = 0;
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const InkList> list_;
};

const char* ValueTypeName(ValueType t);

}  // namespace Ink
