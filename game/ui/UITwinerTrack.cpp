/*
 * Builds the mixer through which a timeline poses twiners, and registers the track type that
 * creates it. Targets are looked up once, when the mixer is made; after that, each processed frame
 * turns the timeline's time into a progress for the clips whose twiner was found.
 */
#include "game/ui/UITwinerTrack.h"

#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TrackAsset.h"

namespace Kalvo::Playables {

void UITwinerTrackMixer::ProcessFrame(const Engine::FrameInfo& info, std::span<const float>) {
    for (auto& b : bhvrLs) {
        View::UITwiner* t = b.twiner.get();
        // The twiner may have gone since the mixer was built, or may never have been found.
        if (!t || !b.clip) continue;
        t->SetProgress(static_cast<float>(b.clip->Progress(info.time)));
    }
}

Engine::TrackType UITwinerTrackAsset::Type() {
    return {[] { return std::make_shared<UITwinerClipAsset>(); },
            [](Engine::TrackContext& ctx) -> std::unique_ptr<Engine::TrackMixer> {
                auto mixer = std::make_unique<UITwinerTrackMixer>();
                // Target paths start at the bound object or, without one, at the director's own;
                // an empty path means that root itself.
                Engine::Transform& root = ctx.binding ? ctx.binding->transform() : ctx.director.transform();
                for (const auto& clip : ctx.track.clips) {
                    UITwinerClipBehaviour b;
                    // This points into the track's clip list, which must outlive the mixer and not
                    // reallocate.
                    b.clip = &clip;
                    if (const auto* data = clip.As<UITwinerClipAsset>()) {
                        Engine::Transform* t = data->targetTwiner.empty() ? &root : root.Find(data->targetTwiner);
                        if (View::UITwiner* tw = t ? t->gameObject().GetComponent<View::UITwiner>() : nullptr) {
                            tw->SetClipMode(View::EClipSource::Timeline, data->clip);
                            b.twiner = tw;
                        }
                    }
                    mixer->bhvrLs.push_back(std::move(b));
                }
                return mixer;
            }};
}

void UITwinerTrackAsset::Register() { Engine::TrackTypes::Register(TypeName, Type()); }

}  // namespace Kalvo::Playables
