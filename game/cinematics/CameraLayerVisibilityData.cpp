/*
 * Holds a share per render layer and turns the shares into cull distances for a given far plane,
 * raising an event on each change made through the setter.
 */
#include "game/cinematics/CameraLayerVisibilityData.h"

#include <algorithm>
#include <string>

#include "game/core/CLog.h"

namespace Kalvo::Controller {

void CameraLayerVisibilityData::Set(int layer, float value) {
    // `at` throws for a layer outside 0 to 31, negative ones included, before the event is raised.
    _percents.at(static_cast<std::size_t>(layer)) = std::clamp(value, 0.f, 1.f);
    OnValuesChanged();
}

std::vector<float> CameraLayerVisibilityData::GetCullDistance(float defaultCullDistance) const {
    std::vector<float> out(kLayers, 0.f);
    if (defaultCullDistance <= 0) {
        CLog::Error("camera cull distance invalid value: " + std::to_string(defaultCullDistance));
        return out;
    }
    if (_percents.size() != static_cast<std::size_t>(kLayers)) {
        CLog::Error("distances array is broken. Return default");
        return out;
    }
    // A share of 0.25 with a far plane of 1000 gives 250.
    for (int i = 0; i < kLayers; ++i) out[static_cast<std::size_t>(i)] = _percents[static_cast<std::size_t>(i)] * defaultCullDistance;
    return out;
}

}  // namespace Kalvo::Controller
