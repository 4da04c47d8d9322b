#pragma once
// Beside a timeline player: each time the player starts, swaps the sounds of its audio tracks for
// the variants named with `Prefix` ("Sounds/Race/engine" -> "Sounds/Race/<Prefix>engine").
// Nothing is swapped while the prefix is empty. Replacements change the player's timeline asset,
// which players loaded from the same resource share.
#include <map>
#include <string>

#include "engine/async/Connection.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/AudioTrack.h"
#include "engine/timeline/PlayableDirector.h"

namespace Kalvo::Controller {

class PlayableAudioClipReplacer : public Engine::Component {
public:
    std::string Prefix;

    // Both refuse an empty prefix (an invalid-program error "the string is empty").
    void SetPrefix(const std::string& prefix);
    void ForceReplaceClipsNow(const std::string& prefix);
    // The variant of the sound at resource path `oldName`; an invalid-program error
    // "found no clips that matched <oldName>" when there is none.
    Engine::AudioClipPtr Fetch(const std::string& oldName) const;
    // Swaps every audio clip of the player's timeline for its variant under the current prefix.
    void ReplaceClipsInPlayable();

    Engine::PlayableDirector* Director() const { return _playableDirector.get(); }
    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    std::string VariantPath(const std::string& oldName) const;

    Engine::Ref<Engine::PlayableDirector> _playableDirector;
    Engine::Connection _played;
    // The authored path of each replaced clip, so a later prefix starts from the original sound.
    std::map<const Engine::AudioClipData*, std::string> _originals;
};

}  // namespace Kalvo::Controller
