#pragma once
// A Bézier path placed in a scene: smooth through its anchors (object space), read in world
// space. Street scenes lay the routes cars drive with it.
#include <vector>

#include "engine/math/BezierPath.h"
#include "engine/scene/Component.h"

namespace Engine {

class PathCreator final : public Component {
public:
    std::vector<Vector3> anchors;
    bool closed = false;

    // The world-space path, built on first use; a path whose object or anchors moved calls Rebuild.
    const BezierPath& path();
    void Rebuild() { _built = false; }

    void Fields(Visitor& v) override;

private:
    BezierPath _path;
    bool _built = false;
};

}  // namespace Engine
