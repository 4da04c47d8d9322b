#pragma once
// Places its object on a Bézier path, at a fraction of it or a distance along it, facing along it.
#include "engine/scene/Component.h"
#include "engine/scene/PathCreator.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class PathMover final : public Engine::Component {
public:
    Engine::Ref<Engine::PathCreator> _pathCreator;

    float Distance() const { return _distance; }
    // Moves to `dist` and remembers it (what a timeline animates).
    void Distance(float dist) {
        _distance = dist;
        UpdatePosition();
    }

    void Init(Engine::PathCreator* path) { _pathCreator = path; }
    void MoveTo01(float t);
    void MoveToDistance(float dist);
    void MoveToDistance(float dist, Engine::PathCreator& path);
    void UpdatePosition() { MoveToDistance(_distance); }

    void Fields(Engine::Visitor& v) override;

private:
    float _distance = 0;
};

}  // namespace Kalvo::Controller
