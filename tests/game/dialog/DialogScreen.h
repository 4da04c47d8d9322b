#pragma once
// The game screen of the content pack on a headless front end: the persons' world (profiles,
// content catalog, person manager) with the dialog types registered and Scenes/GameUI.scene loaded,
// stepped frame by frame on the virtual clock; taps go through the front end as a player's would.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/dialog/DialogTypes.h"
#include "game/economy/EconomyTypes.h"
#include "tests/game/persons/PersonsWorld.h"
#include "tests/support/FrontEndTap.h"

namespace KalvoTest {

class DialogScreen : public PersonsWorld {
protected:
    using PersonState = Kalvo::Model::PersonState;

    explicit DialogScreen(int width = 540, int height = 960) {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::View::DialogSystem::RegisterDialogTypes();
        Kalvo::View::RegisterEconomyTypes();
        Engine::FrontEndOptions o;
        o.width = width;
        o.height = height;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
        Engine::Scenes().LoadAdditive("Scenes/GameUI.scene");
        frontEnd->Attach();
        Run(1);
        panels = Engine::GameObject::Find("UIRoot")->GetComponent<Kalvo::View::DialogSystem::DialogSystemPanels>();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) frontEnd->RunFrame();
    }
    void RunSeconds(float s) {
        const float end = Engine::Time::time() + s;
        while (Engine::Time::time() < end) frontEnd->RunFrame();
    }
    static Engine::GameObject& Object(const std::string& path) {
        auto* t = Engine::GameObject::Find("UIRoot")->transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t->gameObject();
    }
    static const Engine::ScreenRect& RectOf(const std::string& path) {
        return Object(path).GetComponent<Engine::RectTransform>()->screenRect();
    }
    // A press and release at the centre of an object's last drawn rectangle.
    void Tap(const std::string& path) {
        InjectTap(*frontEnd, RectOf(path));
        Run(1);
    }
    // Paints the screen to a PNG in the test's folder (and into $KALVO_KEEP_SCREENSHOTS) and reads it back.
    Engine::RgbaImage Shoot(const std::string& name) {
        const std::string png = (dir() / (name + ".png")).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS"))
            frontEnd->Screenshot(std::string(keep) + "/" + name + ".png");
        Engine::RgbaImage img;
        EXPECT_TRUE(Engine::ReadPng(png, img));
        return img;
    }
    // The person's state, fetched first, with an emotion and an outfit.
    std::shared_ptr<PersonState> Person(const char* id, const char* emotion = nullptr, const char* outfit = nullptr) {
        Await(persons->FetchAsync(SHash(id)));
        auto state = persons->GetSharedState(SHash(id));
        if (emotion) state->ChangeState(SHash::Face, SHash(emotion));
        if (outfit) state->ChangeState(Kalvo::Model::DB::PersonGraphicAsset::GetOutfit(SHash(outfit)));
        return state;
    }

    std::unique_ptr<Engine::FrontEnd> frontEnd;
    Kalvo::View::DialogSystem::DialogSystemPanels* panels = nullptr;
};

}  // namespace KalvoTest
