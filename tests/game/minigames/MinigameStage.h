#pragma once
// A shipped minigame scene on a headless front end, with the managers a story scene has (profiles,
// assets, object locator, analytics), played with taps and drags as a player would.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PresentationTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioComponents.h"
#include "game/cinematics/CinematicsTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/UILocalizationManager.h"
#include "game/minigames/MinigameTypes.h"
#include "game/ui/UiTypes.h"
#include "tests/game/customization/GarageWorld.h"

namespace KalvoTest {

class MinigameStage : public GarageWorld {
protected:
    MinigameStage() {
        Engine::RegisterAudioComponents();
        Engine::RegisterPresentationTypes();
        Kalvo::Audio::RegisterAudioComponents();
        Kalvo::Controller::RegisterCinematicsTypes();
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::RegisterEconomyTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        Kalvo::Controller::RegisterMinigameTypes();
        Story().Car().SetOwner(SHash::None);
    }

    // Loads the stage (and its environment) from the content folder; false with `error` when no
    // front end starts.
    bool Load(const std::string& key, const std::string& env, std::string& error,
              Engine::FrontEndKind kind = Engine::FrontEndKind::Headless) {
        Engine::FrontEndOptions o;
        o.width = 540;
        o.height = 960;
        o.software = o.hidden = true;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        frontEnd = Engine::FrontEnd::Create(kind, o, &error);
        if (!frontEnd) return false;
        // The game screen brings the event system in the game.
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        Engine::Scenes().LoadAdditive("Assets/Scenes/Story/" + env + ".scene");
        Engine::Scenes().LoadAdditive("Assets/Scenes/Story/" + key + ".scene");
        Frames(2);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frontEnd->RunFrame();
    }
    template <class F>
    bool RunUntil(F done, int frames = 1200) {
        for (int i = 0; i < frames && !done(); ++i) frontEnd->RunFrame();
        return done();
    }
    // The button the terminal lists with `label`, pressed by its number as a terminal player would
    // (a tap on its rectangle); false when no such button is on screen.
    bool Press(const std::string& label) {
        for (const auto& item : Screen())
            if (item.button && item.text == label) {
                frontEnd->InjectTap(item.rect);
                Frames(2);
                return true;
            }
        return false;
    }
    // The object at `path` below the active root object `root`, shown or not.
    static Engine::GameObject* At(const std::string& root, const std::string& path) {
        auto* r = Engine::GameObject::Find(root);
        auto* t = r ? r->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // The button at `path` below `root`, tapped on its rectangle; false when it is not on screen.
    bool Tap(const std::string& root, const std::string& path) {
        // A button shown this frame has its rectangle once it is drawn.
        Frames(1);
        auto* o = At(root, path);
        auto* b = o ? o->GetComponent<Engine::Button>() : nullptr;
        if (!b || !o->activeInHierarchy() || o->GetComponent<Engine::RectTransform>()->screenRect().empty()) return false;
        frontEnd->InjectTap(o->GetComponent<Engine::RectTransform>()->screenRect());
        Frames(2);
        return true;
    }
    void TapAt(float x, float y) { frontEnd->InjectTap({x - 2, y - 2, 4, 4}); Frames(2); }
    // A finger moving from one point to another, a step a frame.
    void Drag(float x0, float x1, float y) {
        Engine::InputEvent e;
        e.y = y;
        e.x = x0;
        e.kind = Engine::InputEvent::Kind::PointerDown;
        frontEnd->Inject(e);
        frontEnd->RunFrame();
        e.kind = Engine::InputEvent::Kind::PointerMove;
        for (int i = 1; i <= 8; ++i) {
            e.x = x0 + (x1 - x0) * static_cast<float>(i) / 8;
            frontEnd->Inject(e);
            frontEnd->RunFrame();
        }
        e.kind = Engine::InputEvent::Kind::PointerUp;
        frontEnd->Inject(e);
        Frames(2);
    }
    std::vector<Engine::ScreenItem> Screen() {
        Engine::DrawList frame;
        Engine::UiSystem::BuildFrame(frame, 540, 960, true);
        return frame.screen;
    }
    // Every text on screen, in drawing order, joined with "|".
    std::string ScreenText() {
        std::string all;
        for (const auto& item : Screen()) all += item.text + "|";
        return all;
    }

    std::unique_ptr<Kalvo::Managers::UILocalizationManager> localization =
        std::make_unique<Kalvo::Managers::UILocalizationManager>();
    std::unique_ptr<Kalvo::Managers::AnalyticsManager> analytics = std::make_unique<Kalvo::Managers::AnalyticsManager>();
    std::unique_ptr<Engine::FrontEnd> frontEnd;
};

}  // namespace KalvoTest
