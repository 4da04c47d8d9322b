/*
 * Finds an authored view by its id through a map that is built from the authored list on the first
 * request.
 */
#include "game/customization/CameraPointsGarage.h"

#include "engine/core/Errors.h"

namespace Kalvo::Controller {

const TransformPair& CameraPointsGarage::GetPoint(const Utils::SHash& id) {
    if (!_built) {
        _built = true;
        // Runs once, so points changed after the first GetPoint call are not seen.
        for (const ViewPoint& p : _points)
            if (!_dict.emplace(p.hash.propName(), p.point).second)
                throw Engine::InvalidOperationError("view point '" + p.hash.ToString() + "' is authored twice");
    }
    auto it = _dict.find(id.propName());
    if (it == _dict.end()) throw Engine::InvalidOperationError("no view point '" + id.ToString() + "'");
    return it->second;
}

}  // namespace Kalvo::Controller
