/*
 * Folds the profiles of the enabled volumes into one set of settings. Resolve starts from the
 * defaults and lets each volume, in rising priority, move the running values towards its own. Each
 * volume holds a private profile, filled by SetProfile or Fields.
 */
#include "engine/fx/PostProcessVolume.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"

namespace Engine {

std::vector<PostProcessVolume*>& PostProcessVolume::Enabled() {
    static std::vector<PostProcessVolume*> volumes;
    return volumes;
}

void PostProcessVolume::OnEnable() { Enabled().push_back(this); }

void PostProcessVolume::OnDisable() { std::erase(Enabled(), this); }

void PostProcessVolume::SetProfile(const PostProcessProfile& profile) {
    // A new object replaces the old one, so a reference taken earlier from profile() must be
    // fetched again.
    _profile = std::make_shared<PostProcessProfile>(profile);
}

void PostProcessVolume::Fields(Visitor& v) {
    v("weight", weight)("priority", priority)("profilePath", _profilePath);
    if (v.Reading() && !_profilePath.empty()) {
        auto shared = Resources::Load<PostProcessProfile>(_profilePath);
        if (!shared) throw IOError("post-processing profile not found: " + _profilePath);
        SetProfile(*shared);
    }
    // Writing stores both path and profile; reading with a path takes the resource and ignores the
    // inline profile.
    if (!v.Reading() || _profilePath.empty()) v("profile", *_profile);
}

PostProcessSettings PostProcessVolume::Resolve() {
    std::vector<PostProcessVolume*> order = Enabled();
    // Sorting a copy leaves the enable order intact; being stable, it lets the later enabled of
    // two equal priorities win.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->priority < b->priority; });
    PostProcessSettings s;
    auto lerp = [](float& to, float from, float t) { to = Mathf::Lerp(to, from, t); };
    for (const PostProcessVolume* vol : order) {
        const float w = Mathf::Clamp01(vol->weight);
        if (w <= 0) continue;
        const PostProcessProfile& p = *vol->_profile;
        if (p.bloom.active) {
            s.bloom.active = true;
            lerp(s.bloom.threshold, p.bloom.threshold, w);
            lerp(s.bloom.intensity, p.bloom.intensity, w);
        }
        if (p.depthOfField.active) {
            auto& d = s.depthOfField;
            // Blending from nothing starts at the volume's own lens; only the blur fades in.
            if (!d.active) d = p.depthOfField, d.aperture = 64;
            d.active = true;
            d.mode = p.depthOfField.mode;
            lerp(d.focusDistance, p.depthOfField.focusDistance, w);
            lerp(d.focalLength, p.depthOfField.focalLength, w);
            // From 64 towards 5.6 at weight 0.5 the aperture is 34.8.
            lerp(d.aperture, p.depthOfField.aperture, w);
        }
        if (p.colorLookup.active && p.colorLookup.texture && !p.colorLookup.texture->empty()) {
            // Tables do not blend across volumes: the higher one takes over, faded in by weight.
            s.colorLookup.active = true;
            s.colorLookup.texture = p.colorLookup.texture;
            s.colorLookup.contribution = p.colorLookup.contribution * w;
        }
        if (p.fade.active) {
            s.fade.active = true;
            // Fades of 1 and then 0, each at weight 0.5, give 0.5 and then 0.25.
            lerp(s.fade.alpha, p.fade.alpha, w);
        }
    }
    return s;
}

}  // namespace Engine
