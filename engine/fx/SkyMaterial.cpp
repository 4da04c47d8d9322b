/*
 * Computes a sky colour for a view direction from a vertical gradient plus the sun, and loads a
 * material when its path field is read.
 */
#include "engine/fx/SkyMaterial.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"

namespace Engine {

Color SkyMaterial::Sample(Vector3 direction) const {
    const Vector3 d = direction.normalized();
    // Below the horizon the ground colour takes over fully once d.y reaches -1/6.
    Color c = d.y >= 0 ? Color::Lerp(horizon, zenith, std::pow(d.y, 1 / std::max(exponent, 0.01f)))
                       : Color::Lerp(horizon, ground, std::min(1.f, -d.y * 6));
    const float cosSun = Vector3::Dot(d, sunDirection.normalized());
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(cosSun, -1.f, 1.f));
    const float disc = angle < sunSize ? 1.f : 0.f;
    const float glow = std::pow(std::max(cosSun, 0.f), 24.f) * 0.35f;
    c = c + sun * (disc + glow);
    c.a = 1;
    return c;
}

void SkyMaterialRef::VisitAs(Visitor& v, std::string_view key) {
    v.Value(key, path);
    if (v.Reading()) material = path.empty() ? nullptr : Resources::Load<SkyMaterial>(path);
}

}  // namespace Engine
