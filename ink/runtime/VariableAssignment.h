#pragma once
// Pops a value and stores it in a global or temporary variable.
#include "ink/runtime/Object.h"

namespace Ink {

struct VariableAssignment : Object {
    VariableAssignment() : Object(ObjectKind::VariableAssignment) {}
    int name = -1;  // interned
    bool isGlobal = false;
    bool isNewDeclaration = true;
};

}  // namespace Ink
