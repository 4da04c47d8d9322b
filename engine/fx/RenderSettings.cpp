/*
 * Holds the one set of fog and sky values: SceneRenderSettings copies its own in when enabled and
 * restores the defaults when disabled.
 */
#include "engine/fx/RenderSettings.h"

#include <cmath>

#include "engine/loop/Reset.h"

namespace Engine {

namespace {
std::uint64_t s_resets = 0;
// The comma yields true, so a constant's initialiser can register the hook during static
// initialisation.
const bool kResetHook = (AddResetHook([] { RenderSettings::Reset(); }), true);
}  // namespace

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    Current() = RenderSettings{};
    ++s_resets;
}

std::uint64_t RenderSettings::Resets() { return s_resets; }

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1;
    const float k = fogDensity * distance;
    // Density 0.02 at 50 m gives k = 1 and a factor of about 0.37.
    return std::exp(-k * k);
}

void SceneRenderSettings::OnEnable() {
    RenderSettings& s = RenderSettings::Current();
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogDensity = fogDensity;
    s.skybox = skybox.material;
}

void SceneRenderSettings::OnDisable() { RenderSettings::Reset(); }

}  // namespace Engine
