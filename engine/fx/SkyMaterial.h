#pragma once
// A procedural sky: a vertical gradient from the ground colour through the horizon to the zenith,
// with a sun disc and its glow. Data assets under Resources; the window draws it behind the scene.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct SkyMaterial {
    std::string name;
    Color zenith{0.16f, 0.32f, 0.62f, 1};
    Color horizon{0.62f, 0.72f, 0.82f, 1};
    Color ground{0.22f, 0.22f, 0.24f, 1};
    Color sun{1, 0.92f, 0.75f, 1};
    Vector3 sunDirection{0.3f, 0.25f, 1};  // towards the sun
    float sunSize = 0.03f;                 // disc radius, radians
    float exponent = 1.5f;                 // how fast the horizon colour gives way to the zenith

    // The sky's colour seen along `direction` (any length).
    Color Sample(Vector3 direction) const;

    void Fields(Visitor& v) {
        v("name", name)("zenith", zenith)("horizon", horizon)("ground", ground)("sun", sun)("sunDirection",
                                                                                          sunDirection)(
            "sunSize", sunSize)("exponent", exponent);
    }
};

// A field naming a sky material resource: written as its path, read by loading the asset.
struct SkyMaterialRef {
    std::string path;
    std::shared_ptr<const SkyMaterial> material;

    void VisitAs(Visitor& v, std::string_view key);
};

}  // namespace Engine
