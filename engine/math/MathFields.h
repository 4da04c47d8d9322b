#pragma once
// Field mapping shared by the math value types: written as an object of named components,
// read from that object or from a plain array of numbers ([x, y, z]) as scene files use.
#include <cstddef>
#include <string_view>

#include "engine/serialize/Visitor.h"

namespace Engine {

inline void VisitComponents(Visitor& v, std::string_view key, float* const* values, const char* const* names,
                            std::size_t count) {
    if (v.Reading() && v.PeekIsArray(key)) {
        std::size_t found = 0;
        if (!v.BeginArray(key, found)) return;
        for (std::size_t i = 0; i < count && i < found; ++i) v.Value("", *values[i]);
        v.EndArray();
        return;
    }
    if (!v.BeginObject(key)) return;
    for (std::size_t i = 0; i < count; ++i) v.Value(names[i], *values[i]);
    v.EndObject();
}

}  // namespace Engine
