#pragma once
// How far each of the 32 render layers is drawn, as shares of a camera's far plane, and whether
// culling goes by distance from the eye. A data asset; cameras follow every change to it.
#include <vector>

#include "engine/async/Event.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

class CameraLayerVisibilityData {
public:
    static constexpr int kLayers = 32;

    bool UseSphericalCullFrustum() const { return _useSphericalCullFrustum; }
    float operator[](int layer) const { return _percents.at(static_cast<std::size_t>(layer)); }
    // Clamps `value` to 0..1 and tells the cameras.
    void Set(int layer, float value);
    // 32 distances: share x `defaultCullDistance` per layer; all 0 (the camera's far plane) for a
    // distance of 0 or less, or when the shares are not exactly 32 (both logged as errors).
    std::vector<float> GetCullDistance(float defaultCullDistance) const;

    Engine::Event<> OnValuesChanged;

    bool _useSphericalCullFrustum = false;
    std::vector<float> _percents = std::vector<float>(kLayers, 1.f);
    void Fields(Engine::Visitor& v) { v("_useSphericalCullFrustum", _useSphericalCullFrustum)("_percents", _percents); }
};

}  // namespace Kalvo::Controller
