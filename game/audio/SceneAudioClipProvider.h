#pragma once
// The clips a story scene's script may name, on the scene object tagged "SoundProvider".
#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/audio/EChanel.h"

namespace Kalvo::Audio {

class SceneAudioClipProvider : public Engine::Component {
public:
    static constexpr const char* Tag = "SoundProvider";

    // The provider in use, found again by tag once the stored one is inactive or destroyed.
    static SceneAudioClipProvider* Active() { return FindProvider(); }
    static SceneAudioClipProvider* FindProvider();

    // The first clip of that name; none logs an error naming the clip, channel and scene.
    Engine::AudioClipPtr FetchClip(EChanel channel, const std::string& name) const;

    std::vector<Engine::AudioClipRef> _clips;
    void Fields(Engine::Visitor& v) override { v("_clips", _clips); }

private:
    static inline Engine::Ref<SceneAudioClipProvider> active;
};

}  // namespace Kalvo::Audio
