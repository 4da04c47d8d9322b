#pragma once
// The garage camera's framed views, authored on a car model template: per customization category
// (and "interior") a pose for a 4:3 screen and the pose reached when the screen is one aspect unit
// wider. A pose in orbit coordinates around the vertical axis through the origin (PosData).
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SHash.h"

namespace Kalvo::Controller {

struct TransformPair {
    Engine::Ref<Engine::Transform> a;  // the pose on a 4:3 screen
    Engine::Ref<Engine::Transform> b;  // the pose at width / height = 4/3 + 1
    void Fields(Engine::Visitor& v) { v("a", a)("b", b); }
};

struct ViewPoint {
    Utils::SHash hash;  // category id, or "interior"
    TransformPair point;
    bool IsValid() const { return hash.IsValid() && point.a && point.b; }
    void Fields(Engine::Visitor& v) { v("hash", hash)("point", point); }
};

class CameraPointsGarage final : public Engine::Component {
public:
    std::vector<ViewPoint> _points;

    // InvalidOperationError for an id no point has, or when two points share an id.
    const TransformPair& GetPoint(const Utils::SHash& id);
    void Fields(Engine::Visitor& v) override { v("_points", _points); }

private:
    std::map<int, TransformPair> _dict;
    bool _built = false;
};

}  // namespace Kalvo::Controller
