/*
 * Lets sounds overlap by giving each Play an idle source, and stops them by clip name or all
 * together.
 */
#include "game/audio/AudioChanelMultisource.h"

#include "game/core/CLog.h"

namespace Kalvo::Audio {


void AudioChanelMultisource::Stop(float fadeTime, const std::string& clipName) {
    if (_sources.empty()) return;
    if (clipName == "*" || clipName.empty()) {
        for (auto& s : _sources)
            if (s) s->Stop(fadeTime);
        return;
    }
    for (auto& s : _sources) {
        if (s && s->ClipName() == clipName) {
            // With two sources on the same clip, one call stops only the earlier one in the list.
            s->Stop(fadeTime);
            return;
        }
    }
    CLog::Error("Audio: stop request for '" + clipName + "', but nothing found");
}

SourceController& AudioChanelMultisource::GetController() {
    SourceController& first = FirstSource();
    for (auto& s : _sources)
        if (s && !s->IsPlaying()) return *s;
    // Reached when the existing sources are all busy; the new one takes the first one's name and
    // volume.
    auto& added = CreateSource(&first);
    _sources.emplace_back(&added);
    return added;
}

}  // namespace Kalvo::Audio
