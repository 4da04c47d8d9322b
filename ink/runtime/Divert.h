#pragma once
// A jump: to a path, to a variable's divert target, as a function or tunnel call, or to an external function.
#include <string>

#include "ink/runtime/Pointer.h"
#include "ink/runtime/PushPopType.h"

namespace Ink {

struct Divert : PlacedObject {
    Divert() : PlacedObject(ObjectKind::Divert) {}
    std::string_view target;  // path, variable name or external function name; in the text arena
    Pointer targetPointer;  // resolved once after loading
    int variableName = -1;  // interned name when the target is a variable
    bool hasVariableTarget = false;
    bool pushesToStack = false;
    PushPopType stackPushType = PushPopType::Function;
    bool isExternal = false;
    bool isConditional = false;
    int externalArgs = 0;
};

}  // namespace Ink
