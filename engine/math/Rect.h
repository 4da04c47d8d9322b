/*
 * Keeps the corner and the signed size exactly as given and sorts out negative sizes only in the
 * edge accessors. Contains, Overlaps, min and max work on those ordered edges, while position,
 * size and equality see the raw fields.
 */
#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
#include <string_view>

#include "engine/math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // A negative width extends left from x: x = 10 with width = -4 gives xMin 6 and xMax 10.
    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons, so rectangles that only share an edge, such as 0..2 and 2..4, do not
    // overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the raw fields exactly: x = 10, width = -4 differs from x = 6, width = 4 although
    // both cover the same span.
    constexpr bool operator==(const Rect&) const = default;

    void Fields(Visitor& v) { v("x", x)("y", y)("width", width)("height", height); }
};

}  // namespace Engine
