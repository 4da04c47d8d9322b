/*
 * Gives the tween enums printable names and computes a property's value at a given progress.
 * Evaluate first remaps the progress to the time bounds, then passes it through the curve, and
 * finally blends between two end values set by the move mode.
 */
#include "game/ui/TwinerClip.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace Kalvo::View {

std::string ToString(EProperties p) {
    switch (p) {
        case EProperties::None: return "None";
        case EProperties::AnchoredPositionX: return "AnchoredPositionX";
        case EProperties::AnchoredPositionY: return "AnchoredPositionY";
        case EProperties::AnchoredPosition2D: return "AnchoredPosition2D";
        case EProperties::RotationZ: return "RotationZ";
        case EProperties::ScaleX: return "ScaleX";
        case EProperties::ScaleY: return "ScaleY";
        case EProperties::Scale2D: return "Scale2D";
        case EProperties::Alpha: return "Alpha";
    }
    // Reached by values without a name of their own, such as the combination 18 (2 + 16), which
    // prints as "18".
    return std::to_string(static_cast<std::int32_t>(p));
}

std::string ToString(EMoveMode m) {
    switch (m) {
        case EMoveMode::FadeIn: return "FadeIn";
        case EMoveMode::FadeOut: return "FadeOut";
    }
    return std::to_string(static_cast<int>(m));
}

std::string ToString(EClipSource s) {
    switch (s) {
        case EClipSource::Self: return "Self";
        case EClipSource::Asset: return "Asset";
        case EClipSource::Timeline: return "Timeline";
        case EClipSource::Player: return "Player";
    }
    return std::to_string(static_cast<int>(s));
}

Engine::Vector3 Property::Evaluate(float t, EMoveMode mode) const {
    if (cfg.useTimeBounds) {
        const float start = cfg.timeBounds.x, end = cfg.timeBounds.y;
        // Bounds of 0.2 and 0.6 turn 0.3 into 0.25. Equal bounds never reach the division, since
        // one of the first two branches takes every ordinary t.
        if (t <= start) t = 0;
        else if (t >= end) t = 1;
        else t = (t - start) / (end - start);
    }
    // The curve sees the remapped progress, and an empty curve leaves it unchanged.
    if (cfg.useCurve && !cfg.curve.empty()) t = cfg.curve.Evaluate(t);
    Engine::Vector3 from, to;
    switch (mode) {
        // With pin 100, off 20 and t 0.25, FadeOut gives 105 and FadeIn gives 85. Both modes meet
        // at pin: FadeOut starts there and FadeIn ends there.
        case EMoveMode::FadeOut: from = pin; to = pin + off; break;
        case EMoveMode::FadeIn: from = pin - off; to = pin; break;
        default: throw Engine::NotImplementedError(ToString(mode));
    }
    // The clamp comes after the curve, so a curve that overshoots 0 or 1 is held at the end
    // values.
    return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

}  // namespace Kalvo::View
