/*
 * Listens to the director's `played` signal from Awake on and, when a prefix is set, rewrites the
 * sound and path of each audio clip in the timeline. The path first seen for a clip is kept, and
 * this component builds its variants from that one, so a second prefix replaces the first instead
 * of adding to it. SetPrefix only stores the prefix for the next play; ForceReplaceClipsNow
 * applies it at once.
 */
#include "game/cinematics/PlayableAudioClipReplacer.h"

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/timeline/TrackAsset.h"
#include "game/core/Extenssions.h"

namespace Kalvo::Controller {

KALVO_REGISTER_COMPONENT(PlayableAudioClipReplacer);

void PlayableAudioClipReplacer::Fields(Engine::Visitor& v) {
    v("_playableDirector", _playableDirector)("Prefix", Prefix);
}

void PlayableAudioClipReplacer::Awake() {
    if (!_playableDirector) _playableDirector = gameObject().GetComponent<Engine::PlayableDirector>();
    Engine::PlayableDirector* d = _playableDirector.get();
    if (!d) return;
    _played = d->played.Connect([this](Engine::PlayableDirector&) {
        if (!Prefix.empty()) ReplaceClipsInPlayable();
    });
}

void PlayableAudioClipReplacer::SetPrefix(const std::string& prefix) {
    Extenssions::ThrowIfEmpty(prefix);
    Prefix = prefix;
}

void PlayableAudioClipReplacer::ForceReplaceClipsNow(const std::string& prefix) {
    SetPrefix(prefix);
    ReplaceClipsInPlayable();
}

std::string PlayableAudioClipReplacer::VariantPath(const std::string& oldName) const {
    // The prefix goes in front of the last path segment: with prefix "b_", "a/x" becomes "a/b_x",
    // and "x", having no slash, becomes "b_x".
    const std::size_t slash = oldName.rfind('/');
    const std::size_t at = slash == std::string::npos ? 0 : slash + 1;
    return oldName.substr(0, at) + Prefix + oldName.substr(at);
}

Engine::AudioClipPtr PlayableAudioClipReplacer::Fetch(const std::string& oldName) const {
    Engine::AudioClipPtr clip = oldName.empty() ? nullptr : Engine::Resources::LoadAudioClip(VariantPath(oldName));
    // An empty name ends here too, without a load being tried.
    if (!clip) throw Engine::InvalidProgramError("found no clips that matched " + oldName);
    return clip;
}

void PlayableAudioClipReplacer::ReplaceClipsInPlayable() {
    Engine::PlayableDirector* d = _playableDirector.get();
    const Engine::TimelineAsset* timeline = d ? d->timeline() : nullptr;
    if (!timeline) return;
    for (const Engine::TrackAsset& track : timeline->tracks) {
        for (const Engine::TimelineClip& c : track.clips) {
            auto* data = c.As<Engine::AudioClipData>();
            if (!data) continue;
            // emplace leaves an existing entry alone, so this still yields the first path after
            // `data->clip.path` has been overwritten below.
            const std::string& original = _originals.emplace(data, data->clip.path).first->second;
            if (original.empty()) continue;
            // Fetch comes first because it may throw: this clip then keeps its old sound and path,
            // while clips handled earlier keep their new ones.
            data->clip.clip = Fetch(original);
            data->clip.path = VariantPath(original);
        }
    }
}

}  // namespace Kalvo::Controller
