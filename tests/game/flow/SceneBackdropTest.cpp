/*
 * Checks how a loaded scene's picture reaches two images, the stage's and the wide one beside it.
 * Activating a scene object applies its picture or hides both images, and deactivating it gives
 * back what the scene before it showed.
 */
#include "game/flow/SceneBackdrop.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/loop/EngineTest.h"

using Kalvo::Controller::SceneBackdrop;

namespace {

// The game screen's two pictures: the stage's and the wide one beside it.
class SceneBackdropTest : public EngineTesting::EngineTest {
protected:
    // Members are initialised in the order they are declared, so each parent must stand above its
    // children.
    Engine::GameObject& ui = Engine::GameObject::Create("UIRoot");
    Engine::GameObject& stage = Engine::GameObject::Create("Stage", &ui.transform());
    Engine::Image& background = Engine::GameObject::Create("Background", &stage.transform()).AddComponent<Engine::Image>();
    Engine::Image& wide = Engine::GameObject::Create("Backdrop", &ui.transform()).AddComponent<Engine::Image>();

    Engine::GameObject& Load(const std::string& sprite) {
        auto& scene = Engine::GameObject::Create("SceneAnimationRoot");
        // The object stays inactive until the sprite name is set, so that its activation already
        // finds the name.
        scene.SetActive(false);
        scene.AddComponent<SceneBackdrop>()._sprite = sprite;
        scene.SetActive(true);
        return scene;
    }
};

}  // namespace

TEST_F(SceneBackdropTest, AScenesPictureFillsTheStageAndASceneInThreeDHidesItUntilTheNextPicture) {
    Load("Art/backgrounds/docks_night");
    // One name gives both files: docks_night becomes docks_night.png and docks_night_wide.png.
    EXPECT_EQ(background.sprite, "Art/backgrounds/docks_night.png");
    EXPECT_EQ(wide.sprite, "Art/backgrounds/docks_night_wide.png");
    EXPECT_TRUE(background.enabled());
    Load("");
    EXPECT_FALSE(background.enabled());
    EXPECT_FALSE(wide.enabled());
    Load("Art/backgrounds/bridge");
    EXPECT_TRUE(background.enabled());
    EXPECT_TRUE(wide.enabled());
    EXPECT_EQ(background.sprite, "Art/backgrounds/bridge.png");
}

TEST_F(SceneBackdropTest, AThreeDSceneHiddenBehindAFullScreenOneGivesThePicturesBackUntilItShowsAgain) {
    Load("Art/backgrounds/docks_night");
    auto& lot = Load("");
    EXPECT_FALSE(background.enabled() || wide.enabled());
    // Nothing new is loaded here: the first scene is still active, and its pictures return.
    lot.SetActive(false);
    EXPECT_TRUE(background.enabled() && wide.enabled());
    lot.SetActive(true);
    EXPECT_FALSE(background.enabled() || wide.enabled());
}
