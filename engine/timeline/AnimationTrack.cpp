/*
 * Plays animation curves on a bound object and its children. Building the mixer collects one slot
 * for each distinct path and property among the track's clips and stores the field's value at that
 * moment. Each frame then blends the weighted curves with that stored value and writes one result
 * per slot.
 */
#include "engine/timeline/AnimationTrack.h"

#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TrackAsset.h"
#include "engine/timeline/TrackMixer.h"

namespace Engine {

namespace {

class AnimationMixer final : public TrackMixer {
public:
    explicit AnimationMixer(TrackContext& ctx) : _track(ctx.track) {
        if (!ctx.binding) return;
        for (const auto& clip : _track.clips) {
            const auto* data = clip.As<AnimationClipData>();
            if (!data) continue;
            for (const auto& curve : data->clip.curves) {
                // Several clips may drive the same field; they share one slot, so the field is
                // written once a frame with the blended value.
                Slot* slot = nullptr;
                for (auto& s : _slots)
                    if (s.path == curve.path && s.property == curve.property) slot = &s;
                if (slot) continue;
                // An empty path means the bound object itself.
                Transform* t = curve.path.empty() ? &ctx.binding->transform() : ctx.binding->transform().Find(curve.path);
                const AnimatedProperty* p = AnimatedProperties::Find(curve.property);
                // A curve whose object or property is not found gets no slot and is ignored when
                // playing.
                if (!t || !p) continue;
                _slots.push_back({curve.path, curve.property, Ref<GameObject>(&t->gameObject()), p,
                                  p->get(t->gameObject())});
            }
        }
    }

    void ProcessFrame(const FrameInfo& info, std::span<const float> weights) override {
        for (auto& s : _slots) {
            float total = 0, value = 0;
            for (std::size_t c = 0; c < _track.clips.size(); ++c) {
                if (weights[c] <= 0) continue;
                const auto* data = _track.clips[c].As<AnimationClipData>();
                if (!data) continue;
                for (const auto& curve : data->clip.curves) {
                    if (curve.path != s.path || curve.property != s.property) continue;
                    const float local = data->clip.LocalTime(static_cast<float>(_track.clips[c].LocalTime(info.time)));
                    value += curve.curve.Evaluate(local) * weights[c];
                    total += weights[c];
                }
            }
            // With no active clip on the field it is left as it is, not reset to the stored value.
            if (total <= 0) continue;
            // Weights below 1 are filled up with the rest value: a curve at 8 with weight 0.25
            // over a rest of 4 gives 2 + 3 = 5. From 1 upwards the result is the weighted average:
            // 8 and 4, both at weight 1, give 12 / 2 = 6.
            if (total < 1) value += s.rest * (1 - total);
            else value /= total;
            if (GameObject* go = s.target.get()) s.prop->set(*go, value);
        }
    }

private:
    struct Slot {
        std::string path, property;
        Ref<GameObject> target;
        const AnimatedProperty* prop;
        float rest;
    };
    // Held by reference, so the track must outlive the mixer.
    const TrackAsset& _track;
    std::vector<Slot> _slots;
};

}  // namespace

TrackType AnimationTrack::Type() {
    return {[] { return std::make_shared<AnimationClipData>(); },
            [](TrackContext& ctx) -> std::unique_ptr<TrackMixer> { return std::make_unique<AnimationMixer>(ctx); }};
}

}  // namespace Engine
