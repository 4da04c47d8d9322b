/*
 * Finds the provider object of the current scene by its tag and looks up clips in its list by
 * name. The provider found is kept in a static reference shared by all callers and checked again
 * at each request, so a scene change is noticed without any explicit reset.
 */
#include "game/audio/SceneAudioClipProvider.h"

#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CLog.h"

namespace Kalvo::Audio {


SceneAudioClipProvider* SceneAudioClipProvider::FindProvider() {
    if (!active || !active->gameObject().activeInHierarchy()) {
        if (Engine::GameObject* go = Engine::Scenes().FindWithTag(Tag)) {
            auto* provider = go->GetComponent<SceneAudioClipProvider>();
            // A tagged object without the component is treated as a content error and throws,
            // whereas no tagged object is only logged.
            if (!provider)
                throw Engine::InvalidProgramError("object '" + go->name() + "' tagged 'SoundProvider' has no SceneAudioClipProvider");
            active = provider;
        } else {
            CLog::Error("No sound provider found in scenes");
        }
    }
    return active.get();
}

Engine::AudioClipPtr SceneAudioClipProvider::FetchClip(EChanel channel, const std::string& name) const {
    for (const auto& c : _clips)
        if (c.clip && c.clip->name() == name) return c.clip;
    const Engine::Scene* scene = gameObject().scene();
    CLog::Error("[SceneAudioClipProvider] clip not found! name '" + name + "' chanel '" + std::string(ToString(channel)) +
                "' scene '" + (scene ? scene->name() : std::string()) + "'");
    return nullptr;
}

}  // namespace Kalvo::Audio
