/*
 * Puts the object's position and rotation on a Bézier path, sampled by time or by distance;
 * without a path to sample, the object stays put.
 */
#include "game/vehicles/PathMover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/PathCreator.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void PathMover::MoveTo01(float t) {
    if (!_pathCreator) return;
    const Engine::BezierPath& p = _pathCreator->path();
    transform().SetPosition(p.PointAtTime(t));
    transform().SetRotation(p.RotationAtTime(t));
}

void PathMover::MoveToDistance(float dist) {
    if (_pathCreator) MoveToDistance(dist, *_pathCreator);
}

// Leaves _distance and _pathCreator alone, so a later UpdatePosition returns to the stored
// distance on the component's own path.
void PathMover::MoveToDistance(float dist, Engine::PathCreator& path) {
    const Engine::BezierPath& p = path.path();
    transform().SetPosition(p.PointAtDistance(dist));
    transform().SetRotation(p.RotationAtDistance(dist));
}

void PathMover::Fields(Engine::Visitor& v) { v("_pathCreator", _pathCreator)("_distance", _distance); }

}  // namespace Kalvo::Controller
