/*
 * Holds a colour by value and does its arithmetic component by component, alpha included. The
 * operators don't clamp, so sums and differences can leave 0..1. Both interpolations are built on
 * those operators, and Lerp differs only in limiting t first.
 */
#pragma once
// A colour of four floats in 0..1 (r, g, b, alpha).
#include <string_view>

#include "engine/math/MathFields.h"

namespace Engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not plain red plus green, so it doesn't compare equal to {1, 1, 0}.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Compares the components exactly, without a tolerance.
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // A t outside 0..1 extrapolates: from 0.2 to 0.6, t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, t < 0 ? 0 : t > 1 ? 1 : t); }

    // The pointers let VisitComponents read straight into the members. Both arrays must keep the
    // same order, because array input is matched by position; an array of two sets r and g and
    // leaves b and a as they were.
    void VisitAs(Visitor& v, std::string_view key) {
        float* values[] = {&r, &g, &b, &a};
        const char* names[] = {"r", "g", "b", "a"};
        VisitComponents(v, key, values, names, 4);
    }
    void Fields(Visitor& v) { v("r", r)("g", g)("b", b)("a", a); }
};

}  // namespace Engine
