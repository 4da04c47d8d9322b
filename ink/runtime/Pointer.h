#pragma once
// A position in the content: a container and an index into it (-1: the container itself).
#include "ink/runtime/Container.h"

namespace Ink {

struct Pointer {
    Container* container = nullptr;
    int index = -1;

    bool isNull() const { return container == nullptr; }
    static Pointer StartOf(Container* c) { return {c, 0}; }
    Object* Resolve() const {
        if (index < 0) return container;
        if (!container) return nullptr;
        if (container->content.empty()) return container;
        if (size_t(index) >= container->content.size()) return nullptr;
        return container->content[size_t(index)];
    }
    bool operator==(const Pointer& o) const { return container == o.container && index == o.index; }
};

}  // namespace Ink
