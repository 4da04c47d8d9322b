#pragma once
// The effects part of one frame's 3D view: fog, sky, the blended post-processing settings and the
// live particles, with the camera's lens for the window's screen-space passes.
#include <memory>
#include <vector>

#include "engine/fx/PostProcessVolume.h"
#include "engine/fx/SkyMaterial.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;

struct FxFrame {
    struct Sprite {
        Vector3 position;
        float size = 0.1f;
        Color color;
        bool additive = true;
    };

    bool fog = false;
    Color fogColor;
    float fogDensity = 0;
    std::shared_ptr<const SkyMaterial> sky;
    PostProcessSettings post;
    std::vector<Sprite> particles;
    // The camera's axes and lens.
    Vector3 right, up, forward;
    float tanHalfFov = 0.5f, aspect = 1, nearClip = 0.1f, farClip = 100;

    static FxFrame Collect(const Camera& camera, float aspect);
};

}  // namespace Engine
