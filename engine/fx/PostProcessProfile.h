#pragma once
// The screen effects of a post-processing volume, each an override that is switched on on its own:
// bloom, depth of field, colour lookup and a fade to black.
#include <memory>
#include <string>

#include "engine/fx/LutTexture.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct BloomOverride {
    bool active = false;
    float threshold = 0.9f;  // brightness above which pixels glow
    float intensity = 0;
    void Fields(Visitor& v) { v("active", active)("threshold", threshold)("intensity", intensity); }
};

enum class DepthOfFieldMode { Off = 0, Gaussian = 1, Bokeh = 2 };

struct DepthOfFieldOverride {
    bool active = false;
    DepthOfFieldMode mode = DepthOfFieldMode::Off;
    float focusDistance = 10;  // metres
    float focalLength = 50;    // millimetres
    float aperture = 5.6f;     // f-number
    void Fields(Visitor& v) {
        v("active", active)("mode", mode)("focusDistance", focusDistance)("focalLength", focalLength)("aperture",
                                                                                                     aperture);
    }
};

struct ColorLookupOverride {
    bool active = false;
    std::shared_ptr<const LutTexture> texture;
    float contribution = 1;  // 0 the camera's colours, 1 fully graded
    void Fields(Visitor& v) {
        LutTextureRef ref{texture ? texture->name : std::string(), texture};
        v("active", active)("texture", ref)("contribution", contribution);
        if (v.Reading()) texture = ref.texture;
    }
};

// The exposure-style fade: 0 clear, 1 black.
struct FadeOverride {
    bool active = false;
    float alpha = 0;
    void Fields(Visitor& v) { v("active", active)("alpha", alpha); }
};

struct PostProcessProfile {
    std::string name;
    BloomOverride bloom;
    DepthOfFieldOverride depthOfField;
    ColorLookupOverride colorLookup;
    FadeOverride fade;

    void Fields(Visitor& v) {
        v("name", name)("bloom", bloom)("depthOfField", depthOfField)("colorLookup", colorLookup)("fade", fade);
    }
};

}  // namespace Engine
