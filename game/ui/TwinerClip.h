#pragma once
// The data of the UI tweens: which property a tween animates, how it moves between the
// element's rest value and that value plus an offset, and a clip of such property animations.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kalvo::View {

enum class EProperties : std::int32_t {
    None = 0,
    AnchoredPositionX = 2,
    AnchoredPositionY = 4,
    AnchoredPosition2D = 6,
    RotationZ = 16,
    ScaleX = 32,
    ScaleY = 64,
    Scale2D = 96,
    Alpha = 131072,
};

enum class EMoveMode { FadeIn = 0, FadeOut = 1 };
enum class EClipSource { Self = 0, Asset = 1, Timeline = 2, Player = 3 };

// The member's name, or its number when it has none.
std::string ToString(EProperties p);
std::string ToString(EMoveMode m);
std::string ToString(EClipSource s);

struct TimeConfig {
    bool useCurve = false;
    bool useTimeBounds = false;
    Engine::AnimationCurve curve;
    Engine::Vector2 timeBounds{0, 1};
    void Fields(Engine::Visitor& v) {
        v("useCurve", useCurve)("useTimeBounds", useTimeBounds)("curve", curve)("timeBounds", timeBounds);
    }
};

struct Property {
    EProperties flags = EProperties::None;
    Engine::Vector3 pin;  // the rest value
    Engine::Vector3 off;  // the offset
    TimeConfig cfg;

    // The value at progress `t`: FadeIn goes from pin - off to pin, FadeOut from pin to pin + off.
    Engine::Vector3 Evaluate(float t, EMoveMode mode) const;
    void Fields(Engine::Visitor& v) { v("flags", flags)("pin", pin)("off", off)("cfg", cfg); }
};

struct TwinerClip {
    // Property values with any of these bits are not transform properties.
    static constexpr std::int32_t NON_RXFPROP_BITMASK = -262144;
    std::vector<Property> arr;
    void Fields(Engine::Visitor& v) { v("arr", arr); }
};

}  // namespace Kalvo::View
