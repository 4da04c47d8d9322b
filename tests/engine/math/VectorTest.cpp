/*
 * Covers the vector, colour and rectangle value types: their arithmetic, their clamping and edge
 * rules, and the JSON form in which they are stored. The JSON test goes through a small struct
 * whose single Fields method names the members for both writing and reading. The other tests call
 * the types directly and share no state.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/serialize/JsonReader.h"
#include "engine/serialize/JsonWriter.h"

using namespace Engine;

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // The order of the operands matters: swapping them flips the sign of the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3, NormalizingAZeroVectorGivesZero) {
    // Dividing by the length would fail here, so a zero vector has to stay zero.
    EXPECT_EQ(Vector3().normalized(), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).normalized().magnitude(), 1.f);
}

TEST(Vector3, LerpClampsAndMoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.f), Vector3(20, 0, 0));
    // A step of 5 is longer than the gap of 1, so the move ends on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.f), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 2.f), Vector3(2, 0, 0));
}

TEST(Vector3, AngleIsInDegrees) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), -Vector3::right()), 180.f, 1e-3f);
}

TEST(Vector3, SmoothDampReachesTheTargetWithoutPassingIt) {
    Vector3 v, velocity;
    const Vector3 target(10, -4, 2);
    for (int i = 0; i < 600; ++i) {
        Vector3 next = Vector3::SmoothDamp(v, target, velocity, 0.3f, Mathf::Infinity, 1.f / 60);
        // Progress towards the target, measured along the line to it, may not exceed the distance
        // left. With 5 units to go, a straight step of 5 gives 25 against 25, and a longer one
        // breaks the limit.
        EXPECT_LE(Vector3::Dot(next - v, target - v), (target - v).sqrMagnitude() + 1e-4f);
        v = next;
    }
    EXPECT_NEAR(Vector3::Distance(v, target), 0.f, 1e-3f);
}

// The initial values matter to the reading test: a member or component that the JSON leaves out
// keeps them.
struct WithMath {
    Vector2 a{1, 2};
    Vector3 b{3, 4, 5};
    Color c{0.5f, 0.25f, 1, 1};
    Rect r{1, 2, 3, 4};
    void Fields(Visitor& v) { v("a", a)("b", b)("c", c)("r", r); }
};

TEST(MathFields, WriteNamedComponentsAndReadBothObjectsAndArrays) {
    WithMath m;
    // Comparing parsed values makes key order and spacing irrelevant, and lets 1 equal 1.0.
    const auto json = nlohmann::json::parse(ToJson(m));
    EXPECT_EQ(json["a"], nlohmann::json::parse(R"({"x":1,"y":2})"));
    EXPECT_EQ(json["b"], nlohmann::json::parse(R"({"x":3,"y":4,"z":5})"));
    EXPECT_EQ(json["c"], nlohmann::json::parse(R"({"r":0.5,"g":0.25,"b":1,"a":1})"));
    EXPECT_EQ(json["r"], nlohmann::json::parse(R"({"x":1,"y":2,"width":3,"height":4})"));
    WithMath read;
    // Arrays fill components in order. The array for c has three elements, so alpha stays at 1,
    // and r is not mentioned at all.
    FromJson(R"({"a":[7,8],"b":{"x":-1,"z":9},"c":[1,0,0]})", read);
    EXPECT_EQ(read.a, Vector2(7, 8));
    EXPECT_EQ(read.b, Vector3(-1, 4, 9));  // y kept: missing keys keep their value
    EXPECT_EQ(read.c, Color(1, 0, 0, 1));
}

TEST(Color, LerpClampsAndConstantsMatchTheConventions) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.f), Color::white());
    // Black and white are opaque, while clear has zero alpha.
    EXPECT_EQ(Color::clear().a, 0.f);
}

TEST(Rect, ContainsItsMinimumEdgeButNotItsMaximum) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({9.9f, 4.9f}));
    EXPECT_FALSE(r.Contains({10, 2}));
    // The two share a corner of 1 by 1. The next rectangle only touches the edge x = 10, and that
    // does not count as overlap.
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
}
