/*
 * Gathers one view's effects data: it copies the shared RenderSettings, takes the blended
 * overrides from PostProcessVolume::Resolve, reads the camera and walks the enabled particle
 * systems. Sprites are copies, so later simulation steps leave a collected frame as it was.
 */
#include "engine/fx/FxFrame.h"

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Engine {

FxFrame FxFrame::Collect(const Camera& camera, float aspect) {
    FxFrame f;
    const RenderSettings& rs = RenderSettings::Current();
    f.fog = rs.fog && rs.fogDensity > 0;
    f.fogColor = rs.fogColor;
    f.fogDensity = rs.fogDensity;
    f.sky = rs.skybox;
    f.post = PostProcessVolume::Resolve();
    const Transform& t = camera.transform();
    f.right = t.right();
    f.up = t.up();
    f.forward = t.forward();
    // The field of view spans the whole angle: 60 degrees gives the tangent of 30, about 0.577.
    f.tanHalfFov = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    f.aspect = aspect;
    f.nearClip = camera.nearClipPlane;
    f.farClip = camera.farClipPlane;
    // Particles with alpha at or below 0.004, about one step in 255, are skipped.
    for (const ParticleSystem* ps : ParticleSystem::All())
        for (const auto& p : ps->particles())
            if (p.color.a > 0.004f) f.particles.push_back({p.position, p.size, p.color, ps->additive});
    return f;
}

}  // namespace Engine
