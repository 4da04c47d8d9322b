#pragma once
// Where a choice is offered: its target and what it takes from the evaluation stack.
#include <string>

#include "ink/runtime/Container.h"

namespace Ink {

struct ChoicePoint : PlacedObject {
    ChoicePoint() : PlacedObject(ObjectKind::ChoicePoint) {}
    std::string_view pathOnChoice;  // as written in the JSON (may be relative); in the text arena
    Container* choiceTarget = nullptr;  // resolved once after loading
    int flags = 0;
    bool hasCondition() const { return flags & 1; }
    bool hasStartContent() const { return flags & 2; }
    bool hasChoiceOnlyContent() const { return flags & 4; }
    bool isInvisibleDefault() const { return flags & 8; }
    bool onceOnly() const { return flags & 16; }
};

}  // namespace Ink
