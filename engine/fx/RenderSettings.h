#pragma once
// The scene-wide look of the 3D view: exponential-squared distance fog and the sky material.
// One set per run, as the scenes share one view; an environment's SceneRenderSettings writes it.
#include <cstdint>
#include <memory>

#include "engine/fx/SkyMaterial.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.55f, 0.6f, 1};
    float fogDensity = 0;  // per metre; the fog factor is exp(-(density * distance)^2)
    std::shared_ptr<const SkyMaterial> skybox;  // none: the camera's background colour

    static RenderSettings& Current();
    // Back to no fog and no sky (tests, scene changes).
    static void Reset();
    // Counts the resets, so whoever keeps a scene's settings to put back later can tell that the
    // scene has gone meanwhile (and puts nothing back).
    static std::uint64_t Resets();
    // How much of a surface's own colour survives at `distance`: 1 near, towards 0 far.
    float FogFactor(float distance) const;
};

// On an environment scene's root: applies its fog and sky when enabled; the next scene starts
// clear when it goes.
class SceneRenderSettings final : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.55f, 0.6f, 1};
    float fogDensity = 0;
    SkyMaterialRef skybox;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(Visitor& v) override {
        v("fog", fog)("fogColor", fogColor)("fogDensity", fogDensity)("skybox", skybox);
    }
};

}  // namespace Engine
