#pragma once
// The built-in operators and functions (+, ==, MIN, LIST_COUNT, ...) with the reference runtime's coercions.
#include <string_view>

#include "ink/runtime/Object.h"

namespace Ink {

class ListDefinitions;

enum class NativeOp : uint8_t {
    Add, Subtract, Divide, Multiply, Mod, Negate, Equal, Greater, Less, GreaterThanOrEquals,
    LessThanOrEquals, NotEquals, Not, And, Or, Min, Max, Pow, Floor, Ceiling, Int, Float,
    Has, Hasnt, Intersect, ListMin, ListMax, All, Count, ValueOfList, Invert, Count_
};

struct NativeFunctionCall : Object {
    NativeFunctionCall() : Object(ObjectKind::NativeFunctionCall) {}
    NativeOp op = NativeOp::Add;
    int numberOfParameters = 2;
};

bool NativeOpFromName(std::string_view name, NativeOp& op, int& params);
std::string_view NativeOpName(NativeOp op);
// Applies op to params[0..count). Throws StoryError on type errors.
Value CallNative(NativeOp op, const Value* params, int count, const ListDefinitions& lists);

}  // namespace Ink
