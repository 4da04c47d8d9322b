/*
 * Turns the anchors into a world-space path on first request and keeps it until Rebuild or a read
 * of the fields marks it stale.
 */
#include "engine/scene/PathCreator.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

const BezierPath& PathCreator::path() {
    if (!_built) {
        std::vector<Vector3> world;
        world.reserve(anchors.size());
        for (Vector3 a : anchors) world.push_back(transform().TransformPoint(a));
        _path = BezierPath::Through(world, closed);
        _built = true;
    }
    return _path;
}

void PathCreator::Fields(Visitor& v) {
    v("anchors", anchors)("closed", closed);
    // Writing leaves the anchors unchanged, so the built path stays.
    if (v.Reading()) _built = false;
}

}  // namespace Engine
