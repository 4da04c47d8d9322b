/*
 * Each test gets a live scene: the constructor sets the content directory, registers component
 * types, switches to English, loads the scene and runs two frames, in that order. Tests then reach
 * panels by type through the object locator and other objects by their path. A press runs one more
 * frame, so its effects can be checked right after the call.
 */
#pragma once
// The shipped hub scene on the virtual clock with the managers its panels talk to: profiles,
// interface texts in English, the object locator and the notification manager.
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/NotificationManager.h"
#include "game/audio/AudioComponents.h"
#include "game/economy/EconomyTypes.h"
#include "game/flow/ObjectLocator.h"
#include "game/hub/HubTypes.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/UiTypes.h"
#include "tests/game/persistence/ProfileWorld.h"

namespace KalvoTest {

class HubScene : public ProfileWorld {
protected:
    // The types are registered before the load because the scene file names its components by
    // type. English is chosen before it too, so the texts start in that language.
    explicit HubScene(const char* scene = "Scenes/HubMenu.scene") {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::RegisterHubTypes();
        Kalvo::View::RegisterEconomyTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        Kalvo::Audio::RegisterAudioComponents();
        loc->ChangeLang("en");
        Engine::Scenes().LoadAdditive(scene);
        Engine::MainLoop().RunFrames(2);
    }
    ~HubScene() override { Engine::Resources::SetContentDir(""); }

    template <class T>
    static T& Panel() {
        return *Kalvo::Managers::Manager::ObjectLocator()->LocateUI<T>();
    }
    // The path starts below UIRoot and leaves the root's own name out, as in "Stage/Settings".
    static Engine::GameObject& Object(const std::string& path) {
        auto* t = Engine::GameObject::Find("UIRoot")->transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
    static void Press(const std::string& path) {
        Object(path).GetComponent<Engine::Button>()->Press();
        Engine::MainLoop().RunFrames(1);
    }
    static std::string TextOf(const std::string& path) { return Object(path).GetComponent<Engine::Text>()->text(); }

    // These initializers run before the constructor body, which already calls loc. Destruction
    // goes in reverse, so the locator is the last of the three to go.
    std::unique_ptr<Kalvo::Managers::ObjectLocator> objects = std::make_unique<Kalvo::Managers::ObjectLocator>();
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> loc = std::make_unique<Kalvo::Managers::UILocalizationManager>();
    std::unique_ptr<Kalvo::Managers::NotificationManager> notifications =
        std::make_unique<Kalvo::Managers::NotificationManager>();
};

// The download screen in the same world.
class DownloadScene : public HubScene {
protected:
    DownloadScene() : HubScene("Scenes/Download.scene") {}
};

}  // namespace KalvoTest
