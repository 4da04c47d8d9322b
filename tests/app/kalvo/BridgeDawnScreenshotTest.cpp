#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/kalvo/GameSetup.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/fx/RenderSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

// The dawn on the bridge, its story scene and environment loaded as the scene loader loads them,
// drawn in the window at chosen times of its timeline.
class BridgeDawnScreenshotTest : public EngineTesting::EngineTest {
protected:
    std::unique_ptr<FrontEnd> frontEnd;
    PlayableDirector* player = nullptr;
    static constexpr int W = 432, H = 768;

    void SetUp() override {
        EngineTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display: the OpenGL 3D view is tested under xvfb-run";
        Kalvo::App::RegisterGameTypes();
        Scenes().LoadAdditive("Assets/Scenes/Story/bridge_dawn_env.scene");
        Scenes().LoadAdditive("Assets/Scenes/Story/bridge_dawn.scene");
        GameObject* tl = GameObject::Find("TimelineController/tl_bridge_dawn");
        ASSERT_TRUE(tl);
        player = tl->GetComponent<PlayableDirector>();
        ASSERT_TRUE(player);
        FrontEndOptions o;
        o.width = W;
        o.height = H;
        o.software = true;
        o.hidden = true;
        std::string error;
        frontEnd = FrontEnd::Create(FrontEndKind::Window, o, &error);
        ASSERT_TRUE(frontEnd) << error;
    }
    // The picture at `t` seconds of the timeline, played into from a moment before (every frame
    // the loop runs is drawn in the window, so the smoke is given its two seconds up front).
    RgbaImage At(double t, const std::string& name) {
        player->SetTime(std::max(0.0, t - 0.1));
        Frames(4);
        for (ParticleSystem* ps : ParticleSystem::All())
            for (int i = 0; i < 20; ++i) ps->Simulate(0.1f);
        player->Pause();
        player->SetTime(t);
        player->Evaluate();
        frontEnd->RunFrame();
        const std::string png = (dir() / (name + ".png")).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS"))
            frontEnd->Screenshot(std::string(keep) + "/bridge_dawn_" + name + ".png");
        RgbaImage img;
        EXPECT_TRUE(ReadPng(png, img));
        player->Resume();
        return img;
    }
    // Mean colour of a box of the picture (fractions of the width and height).
    static Color Mean(const RgbaImage& img, float x0, float y0, float x1, float y1) {
        double sum[3] = {};
        int n = 0;
        for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
            for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += img.at(x, y)[c] / 255.0;
        return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
    }
};

}  // namespace

TEST_F(BridgeDawnScreenshotTest, TheNightTurnsToSunriseAsTheFogLiftsAndTheGradingCrossFades) {
    const RgbaImage night = At(2.0, "night");
    EXPECT_GT(RenderSettings::Current().fogDensity, 0.02f);
    const RgbaImage cross = At(5.8, "crossfade");
    const RgbaImage dawn = At(12.5, "dawn");
    EXPECT_LT(RenderSettings::Current().fogDensity, 0.01f);

    // The sky above the far end of the bridge: dark blue at night, warm at sunrise.
    const Color skyNight = Mean(night, 0.3f, 0.25f, 0.7f, 0.3f), skyDawn = Mean(dawn, 0.3f, 0.25f, 0.7f, 0.3f);
    EXPECT_GT(skyNight.b, skyNight.r) << skyNight.r << " " << skyNight.g << " " << skyNight.b;
    EXPECT_GT(skyDawn.r, skyDawn.b + 0.1f) << skyDawn.r << " " << skyDawn.g << " " << skyDawn.b;
    // The whole picture warms through the cross-fade: red over blue grows step by step.
    auto warmth = [](const RgbaImage& img) {
        const Color c = Mean(img, 0, 0, 1, 1);
        return c.r - c.b;
    };
    EXPECT_LT(warmth(night), warmth(cross));
    EXPECT_LT(warmth(cross), warmth(dawn));
    // The towers far down the bridge come out of the mist: more contrast at sunrise.
    const Color farNight = Mean(night, 0.45f, 0.3f, 0.55f, 0.45f);
    EXPECT_GT(std::abs(Mean(dawn, 0.45f, 0.3f, 0.55f, 0.45f).r - skyDawn.r), std::abs(farNight.r - skyNight.r) - 0.02f);
}

TEST_F(BridgeDawnScreenshotTest, TheDipToBlackDarkensThePictureAndTheFocusPullBlursTheDistance) {
    const RgbaImage before = At(8.8, "before_dip");
    const RgbaImage dip = At(10.0, "dip");
    const Color a = Mean(before, 0, 0, 1, 1), b = Mean(dip, 0, 0, 1, 1);
    EXPECT_LT(b.r + b.g + b.b, 0.1f * (a.r + a.g + a.b) + 0.02f);
    const auto* volume = GameObject::Find("TimelineController/tl_bridge_dawn/PostProcess");
    ASSERT_TRUE(volume);
    At(12.0, "focus");
    EXPECT_TRUE(PostProcessVolume::Resolve().depthOfField.active);
    At(14.5, "idle");
    EXPECT_FALSE(PostProcessVolume::Resolve().depthOfField.active);
    EXPECT_TRUE(PostProcessVolume::Resolve().bloom.active);
}
