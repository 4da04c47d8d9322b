#pragma once
// Reads a variable, or the visit count of a container ("CNT?").
#include <string>

#include "ink/runtime/Container.h"

namespace Ink {

struct VariableReference : PlacedObject {
    VariableReference() : PlacedObject(ObjectKind::VariableReference) {}
    int name = -1;  // interned
    std::string_view pathForCount;  // set for read counts; in the text arena
    Container* containerForCount = nullptr;
};

}  // namespace Ink
