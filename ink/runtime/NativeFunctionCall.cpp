/*
 * Applies the story's built-in operators to one or two values. NativeOpFromName resolves a name to
 * an op and its operand count, and CallNative then picks a helper by operand type. It tries two
 * numbers first, then rejects void and null, handles pairs with a list, and casts what remains to
 * a common type. Each helper switches on the op, and an op it does not cover ends in NoOp, which
 * throws StoryError.
 */
#include "ink/runtime/NativeFunctionCall.h"

#include <cmath>
#include <string>

#include "ink/runtime/ListDefinition.h"
#include "ink/runtime/StoryError.h"

namespace Ink {

namespace {

struct OpInfo { std::string_view name; int params; };
// Rows must stand in the order of NativeOp: an op is used as an index here, and NativeOpFromName
// turns a row number back into an op. The assert below checks the count, not the order.
constexpr OpInfo kOps[] = {
    {"+", 2}, {"-", 2}, {"/", 2}, {"*", 2}, {"%", 2}, {"_", 1}, {"==", 2}, {">", 2}, {"<", 2}, {">=", 2},
    {"<=", 2}, {"!=", 2}, {"!", 1}, {"&&", 2}, {"||", 2}, {"MIN", 2}, {"MAX", 2}, {"POW", 2}, {"FLOOR", 1},
    {"CEILING", 1}, {"INT", 1}, {"FLOAT", 1}, {"?", 2}, {"!?", 2}, {"^", 2}, {"LIST_MIN", 1}, {"LIST_MAX", 1},
    {"LIST_ALL", 1}, {"LIST_COUNT", 1}, {"LIST_VALUE", 1}, {"LIST_INVERT", 1},
};
static_assert(sizeof(kOps) / sizeof(kOps[0]) == size_t(NativeOp::Count_));

// Value.Create of the reference: a number becomes an int when whole; NaN has no value.
Value FromNumber(double d) { return Value::Number(d); }

[[noreturn]] void NoOp(NativeOp op, ValueType t) {
    throw StoryError("Cannot perform operation " + std::string(kOps[size_t(op)].name) + " on " + ValueTypeName(t));
}

// Binary operation on two numbers of the same coerced type.
Value NumberBinary(NativeOp op, double x, double y, bool isFloat) {
    switch (op) {
    case NativeOp::Add: return FromNumber(x + y);
    case NativeOp::Subtract: return FromNumber(x - y);
    case NativeOp::Multiply: return FromNumber(x * y);
    // Operands arrive as doubles, so int division has to be floored: -7 / 2 gives -4, not -3. A
    // zero divisor makes the quotient an infinity or NaN instead of trapping.
    case NativeOp::Divide: return FromNumber(isFloat ? x / y : std::floor(x / y));
    // The remainder takes the sign of x: -7 mod 3 is -1.
    case NativeOp::Mod: return FromNumber(std::fmod(x, y));
    case NativeOp::Equal: return Value::Bool(x == y);
    case NativeOp::Greater: return Value::Bool(x > y);
    case NativeOp::Less: return Value::Bool(x < y);
    case NativeOp::GreaterThanOrEquals: return Value::Bool(x >= y);
    case NativeOp::LessThanOrEquals: return Value::Bool(x <= y);
    case NativeOp::NotEquals: return Value::Bool(x != y);
    case NativeOp::And: return Value::Bool(x != 0 && y != 0);
    case NativeOp::Or: return Value::Bool(x != 0 || y != 0);
    case NativeOp::Max: return FromNumber(std::fmax(x, y));
    case NativeOp::Min: return FromNumber(std::fmin(x, y));
    case NativeOp::Pow: return FromNumber(std::pow(x, y));
    default: NoOp(op, isFloat ? ValueType::Float : ValueType::Int);
    }
}

Value NumberUnary(NativeOp op, double x, bool isFloat) {
    // Results of float operations stay floats (Create with the Float type preferred); for ints the
    // reference's preference is falsy (Int is 0), so they take the plain type of the result.
    auto number = [&](double r) { return isFloat ? Value::Float(r) : FromNumber(r); };
    switch (op) {
    case NativeOp::Negate: return number(-x);
    // A float operand keeps the float type and gives 1 or 0; an int gives a bool.
    case NativeOp::Not: return isFloat ? Value::Float(x == 0 ? 1 : 0) : Value::Bool(x == 0);
    case NativeOp::Floor: return number(isFloat ? std::floor(x) : x);
    case NativeOp::Ceiling: return number(isFloat ? std::ceil(x) : x);
    // Rounds down, not toward zero: -1.5 becomes -2. FromNumber drops the float type that number()
    // would keep.
    case NativeOp::Int: return FromNumber(isFloat ? std::floor(x) : x);
    case NativeOp::Float: return Value::Float(x);
    default: NoOp(op, isFloat ? ValueType::Float : ValueType::Int);
    }
}

Value StringBinary(NativeOp op, const std::string& x, const std::string& y) {
    switch (op) {
    case NativeOp::Add: return Value::String(x + y);
    case NativeOp::Equal: return Value::Bool(x == y);
    case NativeOp::NotEquals: return Value::Bool(x != y);
    // An empty y is found in every string, so Has is then true.
    case NativeOp::Has: return Value::Bool(x.find(y) != std::string::npos);
    case NativeOp::Hasnt: return Value::Bool(x.find(y) == std::string::npos);
    default: NoOp(op, ValueType::String);
    }
}

Value ListBinary(NativeOp op, const InkList& x, const InkList& y) {
    switch (op) {
    case NativeOp::Add: return Value::List(x.Union(y));
    case NativeOp::Subtract: return Value::List(x.Without(y));
    case NativeOp::Has: return Value::Bool(x.ContainsAll(y));
    case NativeOp::Hasnt: return Value::Bool(!x.ContainsAll(y));
    case NativeOp::Intersect: return Value::List(x.Intersect(y));
    case NativeOp::Equal: return Value::Bool(x.Equals(y));
    case NativeOp::Greater: return Value::Bool(x.GreaterThan(y));
    case NativeOp::Less: return Value::Bool(x.LessThan(y));
    case NativeOp::GreaterThanOrEquals: return Value::Bool(x.GreaterThanOrEquals(y));
    case NativeOp::LessThanOrEquals: return Value::Bool(x.LessThanOrEquals(y));
    case NativeOp::NotEquals: return Value::Bool(!x.Equals(y));
    case NativeOp::And: return Value::Bool(x.Count() > 0 && y.Count() > 0);
    case NativeOp::Or: return Value::Bool(x.Count() > 0 || y.Count() > 0);
    default: NoOp(op, ValueType::List);
    }
}

Value ListUnary(NativeOp op, const InkList& x, const ListDefinitions& lists) {
    switch (op) {
    case NativeOp::Not: return Value::Int(x.Count() == 0 ? 1 : 0);
    case NativeOp::Invert: return Value::List(x.Inverse(lists));
    case NativeOp::All: return Value::List(x.All(lists));
    case NativeOp::ListMin: return Value::List(x.MinAsList());
    case NativeOp::ListMax: return Value::List(x.MaxAsList());
    case NativeOp::Count: return Value::Int(double(x.Count()));
    case NativeOp::ValueOfList: {
        // MaxItem can return null, in which case the value is 0.
        auto* m = x.MaxItem();
        return Value::Int(m ? m->value : 0);
    }
    default: NoOp(op, ValueType::List);
    }
}

// Moves each item along its own list by delta. In a list a=1, b=2, c=3, adding 1 to {a, c} gives
// {b}: a moves to 2, and c is dropped because no item has the value 4. An item whose origin is not
// among origins is dropped too.
Value ListIncrement(NativeOp op, const InkList& list, double delta, const ListDefinitions& lists) {
    InkList result;
    auto origins = list.Origins(lists);
    for (auto& item : list.items) {
        double target = op == NativeOp::Add ? item.value + delta : item.value - delta;
        for (auto* origin : origins) {
            if (origin->name != item.originName) continue;
            // A fractional target would be cut by the cast and match the wrong item.
            if (std::floor(target) == target) {
                if (auto* found = origin->ItemWithValue(int(target))) result.Add({origin->name, found->first, found->second});
            }
            break;
        }
    }
    return Value::List(std::move(result));
}

}  // namespace

bool NativeOpFromName(std::string_view name, NativeOp& op, int& params) {
    // "L^" is an alias for the table's "^", and NativeOpName maps it back. On an unknown name op
    // and params stay untouched.
    if (name == "L^") name = "^";
    for (size_t i = 0; i < size_t(NativeOp::Count_); ++i)
        if (kOps[i].name == name) { op = NativeOp(i); params = kOps[i].params; return true; }
    return false;
}

std::string_view NativeOpName(NativeOp op) { return op == NativeOp::Intersect ? "L^" : kOps[size_t(op)].name; }

// count must be 1 or 2 and match the number of values at params, as the code past the unary branch
// reads params[1] unchecked.
Value CallNative(NativeOp op, const Value* params, int count, const ListDefinitions& lists) {
    // Two numbers, the common case: an int widens to a float without changing its value.
    if (count == 2 && params[0].isNumeric() && params[1].isNumeric())
        return NumberBinary(op, params[0].number(), params[1].number(), params[0].isFloat() || params[1].isFloat());
    bool hasList = false;
    for (int i = 0; i < count; ++i) {
        if (params[i].isVoid() || params[i].isNull())
            throw StoryError("Attempting to perform " + std::string(kOps[size_t(op)].name) +
                             " on a void value. Did you forget to \"return\" a value from a function you called here?");
        if (params[i].isList()) hasList = true;
    }
    if (count == 2 && hasList) {
        const Value& a = params[0];
        const Value& b = params[1];
        // The list must be on the left: list + 1 goes to ListIncrement, while 1 + list matches no
        // case and throws.
        if ((op == NativeOp::Add || op == NativeOp::Subtract) && a.isList() && b.isInt())
            return ListIncrement(op, a.list(), b.number(), lists);
        // Two lists skip this and reach ListBinary, where And and Or test whether each has items.
        if ((op == NativeOp::And || op == NativeOp::Or) && (!a.isList() || !b.isList())) {
            bool x = a.IsTruthy(), y = b.IsTruthy();
            return Value::Bool(op == NativeOp::And ? (x && y) : (x || y));
        }
        if (a.isList() && b.isList()) return ListBinary(op, a.list(), b.list());
        throw StoryError("Can not call use " + std::string(kOps[size_t(op)].name) + " operation on " +
                         ValueTypeName(a.type()) + " and " + ValueTypeName(b.type()));
    }
    // Picks the common type: the one furthest along ValueType up to VariablePointer, starting from
    // Int, so two operands that sort no later than Int are both cast to Int.
    ValueType t = ValueType::Int;
    for (int i = 0; i < count; ++i)
        if (int(params[i].type()) > int(t) && int(params[i].type()) <= int(ValueType::VariablePointer)) t = params[i].type();
    if (count == 1) {
        // A bool is turned into an int; every other type is cast to itself.
        Value v = params[0].Cast(t == ValueType::Int && params[0].isBool() ? ValueType::Int : params[0].type() == ValueType::Bool ? ValueType::Int : params[0].type());
        switch (v.type()) {
        case ValueType::Int: return NumberUnary(op, v.number(), false);
        case ValueType::Float: return NumberUnary(op, v.number(), true);
        case ValueType::List: return ListUnary(op, v.list(), lists);
        default: NoOp(op, v.type());
        }
    }
    // No list gets this far: with two operands, the block above has returned or thrown.
    Value a = params[0].Cast(t);
    Value b = params[1].Cast(t);
    switch (t) {
    case ValueType::Int: return NumberBinary(op, a.number(), b.number(), false);
    case ValueType::Float: return NumberBinary(op, a.number(), b.number(), true);
    case ValueType::String: return StringBinary(op, a.text(), b.text());
    // Targets can only be tested for equality, by their text; NoOp throws, so control does not run
    // on into default.
    case ValueType::DivertTarget:
        if (op == NativeOp::Equal) return Value::Bool(a.text() == b.text());
        if (op == NativeOp::NotEquals) return Value::Bool(a.text() != b.text());
        NoOp(op, t);
    default: NoOp(op, t);
    }
}

}  // namespace Ink
