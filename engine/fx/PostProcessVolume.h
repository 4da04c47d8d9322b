#pragma once
// A global post-processing volume: its profile's active overrides apply to the 3D view with the
// volume's weight, volumes of higher priority over lower ones. The profile is the volume's own
// copy (of a resource, or written inline), so tracks change one scene's effects only.
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/PostProcessProfile.h"
#include "engine/scene/Component.h"

namespace Engine {

// The effects of one frame after every volume is blended in.
struct PostProcessSettings {
    BloomOverride bloom;
    DepthOfFieldOverride depthOfField;
    ColorLookupOverride colorLookup;
    FadeOverride fade;
};

class PostProcessVolume final : public Component {
public:
    float weight = 1;
    float priority = 0;

    // Never null; writing gives the volume a copy.
    PostProcessProfile& profile() { return *_profile; }
    void SetProfile(const PostProcessProfile& profile);

    static const std::vector<PostProcessVolume*>& All() { return Enabled(); }
    // The enabled volumes blended from the lowest priority up, each override's values moved from
    // what is below towards its own by the volume's weight (clamped to 0..1).
    static PostProcessSettings Resolve();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(Visitor& v) override;

private:
    static std::vector<PostProcessVolume*>& Enabled();
    std::shared_ptr<PostProcessProfile> _profile = std::make_shared<PostProcessProfile>();
    std::string _profilePath;
};

}  // namespace Engine
