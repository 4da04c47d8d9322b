#pragma once
// The street scene pair of the content pack loaded as the story loads it, its drive timeline
// played from the start on the virtual clock; a window opens only for each screenshot, so the
// frames between are not painted.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/audio/AudioComponents.h"
#include "game/cinematics/CinematicsTypes.h"
#include "game/customization/CustomizationTypes.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/vehicles/CarDummyController.h"
#include "tests/engine/loop/EngineTest.h"

namespace KalvoTest {

class StreetWorld : public EngineTesting::EngineTest {
protected:
    Kalvo::Managers::ObjectLocator locator;  // the story scene's tracks find the street's parts with it
    Engine::PlayableDirector* director = nullptr;
    Kalvo::Controller::CarDummyController* rig = nullptr;

    StreetWorld() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::Model::Customization::RegisterCustomizationTypes();
        Kalvo::Audio::RegisterAudioComponents();
        Kalvo::Controller::RegisterCinematicsTypes();
        Kalvo::RegisterFlowComponents();
        Engine::Scenes().LoadAdditive("Assets/Scenes/Story/street_drive.scene");
        Engine::Scenes().LoadAdditive("Assets/Scenes/Story/street_env.scene");
        Frames(1);
        Engine::GameObject* timeline = Engine::GameObject::Find("TimelineController/tl_street_drive");
        Engine::GameObject* carRig = Engine::GameObject::Find("TimelineController/tl_street_drive/CarRig");
        if (!timeline || !carRig) throw std::runtime_error("the street scene has no drive timeline or car rig");
        director = timeline->GetComponent<Engine::PlayableDirector>();
        rig = carRig->GetComponent<Kalvo::Controller::CarDummyController>();
        director->Play();
    }
    // Runs frames until the timeline reaches `seconds`.
    void RunTo(double seconds) {
        while (director->time() < seconds) Frames(1);
    }
    static bool HasDisplay() {
        const char* display = std::getenv("DISPLAY");
        return display && *display;
    }
    // One frame painted in a window of its own, written to the test's folder (and into
    // $KALVO_KEEP_SCREENSHOTS) and read back.
    Engine::RgbaImage Shoot(const std::string& name, int width = 480, int height = 300) {
        Engine::FrontEndOptions o;
        o.width = width;
        o.height = height;
        o.software = true;
        o.hidden = true;
        std::string error;
        auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Window, o, &error);
        Engine::RgbaImage img;
        EXPECT_TRUE(frontEnd) << error;
        if (!frontEnd) return img;
        frontEnd->RunFrame();
        const std::string png = (dir() / (name + ".png")).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS"))
            frontEnd->Screenshot(std::string(keep) + "/" + name + ".png");
        EXPECT_TRUE(Engine::ReadPng(png, img));
        return img;
    }
};

}  // namespace KalvoTest
