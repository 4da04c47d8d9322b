#include "game/flow/SceneBackdrop.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/loop/EngineTest.h"

using Kalvo::Controller::SceneBackdrop;

namespace {

// The game screen's two pictures and the story scenes that set them.
class SceneBackdropTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& root = Engine::GameObject::Create("UIRoot");
        auto& stage = Engine::GameObject::Create("Stage", &root.transform());
        stagePicture = &Engine::GameObject::Create("Background", &stage.transform()).AddComponent<Engine::Image>();
        widePicture = &Engine::GameObject::Create("Backdrop", &root.transform()).AddComponent<Engine::Image>();
    }
    // A scene's backdrop; a 3D one when `sprite` is empty.
    Engine::GameObject& Scene(const char* name, const std::string& sprite) {
        auto& o = Engine::GameObject::Create(name);
        o.SetActive(false);
        auto& b = o.AddComponent<SceneBackdrop>();
        b._sprite = sprite;
        b._show3D = sprite.empty();
        o.SetActive(true);
        return o;
    }
    bool Shown() { return stagePicture->enabled() && widePicture->enabled(); }
    bool Hidden() { return !stagePicture->enabled() && !widePicture->enabled(); }

    Engine::Image* stagePicture = nullptr;
    Engine::Image* widePicture = nullptr;
};

TEST_F(SceneBackdropTest, AThreeDSceneHidesThePicturesUntilItGoesOrTheNextPictureComes) {
    Scene("docks", "Art/backgrounds/docks_night");
    EXPECT_EQ(stagePicture->sprite, "Art/backgrounds/docks_night.png");
    EXPECT_EQ(widePicture->sprite, "Art/backgrounds/docks_night_wide.png");
    EXPECT_TRUE(Shown());

    auto& lot = Scene("lot", "");
    EXPECT_TRUE(Hidden());
    // Hidden behind a full-screen scene and back: the 3D view again.
    lot.SetActive(false);
    EXPECT_TRUE(Shown());
    lot.SetActive(true);
    EXPECT_TRUE(Hidden());

    Scene("garage", "Art/backgrounds/garage_night");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(stagePicture->sprite, "Art/backgrounds/garage_night.png");
}

}  // namespace
