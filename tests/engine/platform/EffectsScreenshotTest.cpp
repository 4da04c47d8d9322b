/*
 * Renders a small scene off screen and checks single pixels to show that sky, fog, colour grading,
 * fade, bloom, particles and depth of field reach the picture. SetUp builds the scene and a hidden
 * window and works out which pixels to look at. Shot then advances one frame, draws it and reads
 * the PNG back. Each test takes a reference picture first, changes one setting and compares
 * colours. Since settings last from shot to shot, an effect has to be switched off before the next
 * is measured.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/fx/RenderSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

// A car's body 7 m in front of the camera, under the sky, with a volume for the screen effects.
class EffectsScreenshotTest : public EngineTesting::EngineTest {
protected:
    // The objects are created while the fixture is constructed, before SetUp adds their
    // components.
    GameObject& eye = GameObject::Create("Eye");
    GameObject& body = GameObject::Create("Body");
    PostProcessVolume& volume = GameObject::Create("Volume").AddComponent<PostProcessVolume>();
    std::unique_ptr<FrontEnd> frontEnd;
    // Screen positions: x and y are pixels, and z tells whether the point is in front of the
    // camera. They hold as long as the camera stays put.
    Vector3 door, sky;

    void SetUp() override {
        EngineTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        // Skipping in SetUp also skips the test body, so no test goes on with an empty frontEnd.
        if (!display || !*display) GTEST_SKIP() << "no X display: the OpenGL 3D view is tested under xvfb-run";
        eye.AddComponent<Camera>().fieldOfView = 50;
        eye.transform().SetPosition({7, 0.6f, 0});
        eye.transform().LookAt({0, 0.5f, 0});
        GameObject& sun = GameObject::Create("Sun");
        sun.AddComponent<Light>().intensity = 1.2f;
        // The sun shines towards -x. The camera looks the same way from x = 7, so the side of the
        // car it sees is the lit one.
        sun.transform().LookAt({-1, -0.4f, -0.2f});
        auto& r = body.AddComponent<MeshRenderer>();
        r.mesh = "Assets/Models/Cars/kestrel.gltf";
        r.node = "Body";
        r.Load();
        FrontEndOptions o;
        // The size is repeated in the WorldToScreenPoint calls and in the pixel loop of the last
        // test, so these must change together.
        o.width = 400;
        o.height = 300;
        o.software = true;
        o.hidden = true;
        std::string error;
        frontEnd = FrontEnd::Create(FrontEndKind::Window, o, &error);
        ASSERT_TRUE(frontEnd) << error;
        door = Camera::main()->WorldToScreenPoint({0.875f, 0.45f, 0.3f}, 400, 300);
        sky = Camera::main()->WorldToScreenPoint({0, 2.5f, 0}, 400, 300);
    }
    // Changes to the scene or the volume show only after both calls: Frames advances the engine,
    // then RunFrame draws. Returning a value rules out ASSERT checks here, hence the EXPECT ones.
    RgbaImage Shot(const std::string& name) {
        Frames(1);
        frontEnd->RunFrame();
        const std::string png = (dir() / (name + ".png")).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        // Set the variable to an existing folder to keep a copy of each picture for viewing.
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS")) frontEnd->Screenshot(std::string(keep) + "/fx_" + name + ".png");
        RgbaImage img;
        EXPECT_TRUE(ReadPng(png, img));
        return img;
    }
    // Cuts the position down to a whole pixel, which must lie inside the image. Bytes become 0 to
    // 1, so 51 gives 0.2, and alpha is simply set to 1.
    static Color At(const RgbaImage& img, Vector3 p) {
        const unsigned char* px = img.at(static_cast<int>(p.x), static_cast<int>(p.y));
        return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, 1};
    }
};

}  // namespace

TEST_F(EffectsScreenshotTest, SkyFillsTheBackgroundAndFogPullsTheCarTowardsTheFogColour) {
    const RgbaImage plain = Shot("plain");
    const Color paint = At(plain, door);
    auto dusk = std::make_shared<SkyMaterial>();
    dusk->zenith = {0.1f, 0.1f, 0.4f, 1};
    dusk->horizon = {0.9f, 0.4f, 0.2f, 1};
    dusk->sunDirection = {0, -1, 0};  // set, so no sun disc in view
    RenderSettings::Current().skybox = dusk;
    const RgbaImage withSky = Shot("sky");
    const Color s = At(withSky, sky);
    // The sky colour depends only on the viewing direction, here from the eye to the sampled
    // point: (-7, 1.9, 0).
    const Color expected = dusk->Sample(sky.z > 0 ? Vector3{0, 2.5f, 0} - eye.transform().position() : Vector3{});
    EXPECT_NEAR(s.r, expected.r, 0.04f);
    EXPECT_NEAR(s.g, expected.g, 0.04f);
    EXPECT_NEAR(s.b, expected.b, 0.04f);
    EXPECT_NEAR(At(withSky, door).r, paint.r, 0.01f);  // the car is drawn over the sky

    auto& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogColor = {0.2f, 0.6f, 0.9f, 1};
    rs.fogDensity = 0.12f;  // at about 6.3 m: exp(-(0.12 x 6.3)^2) = 0.56 of the paint is left
    const Color fogged = At(Shot("fog"), door);
    const float keep = rs.FogFactor(6.3f);
    // Fog mixes linearly: the share `keep` of the paint plus the rest in fog colour. With 0.56
    // kept, the fog adds 0.2 x 0.44, about 0.09, to red.
    EXPECT_NEAR(fogged.r, paint.r * keep + 0.2f * (1 - keep), 0.06f);
    EXPECT_NEAR(fogged.b, paint.b * keep + 0.9f * (1 - keep), 0.06f);
    EXPECT_GT(fogged.b, paint.b + 0.1f);
}

TEST_F(EffectsScreenshotTest, GradingFadeAndBloomChangeThePicture) {
    const RgbaImage plain = Shot("plain");
    const Color paint = At(plain, door);
    // A table that swaps red and blue.
    auto swap = std::make_shared<LutTexture>(LutTexture::Identity());
    // The table is a flat list of red, green and blue, so a step of 3 moves to the next entry and
    // i + 2 is its blue.
    for (std::size_t i = 0; i < swap->rgb.size(); i += 3) std::swap(swap->rgb[i], swap->rgb[i + 2]);
    volume.profile().colorLookup = {true, swap, 1};
    const Color graded = At(Shot("graded"), door);
    EXPECT_NEAR(graded.r, paint.b, 0.03f);
    EXPECT_NEAR(graded.b, paint.r, 0.03f);
    // The profile is changed in place. At half contribution, red must lie midway between the
    // original paint and the swapped colour.
    volume.profile().colorLookup.contribution = 0.5f;
    const Color half = At(Shot("half_graded"), door);
    EXPECT_NEAR(half.r, (paint.r + paint.b) / 2, 0.03f);
    // Grading has to be off again, because the fade is compared with the ungraded paint.
    volume.profile().colorLookup.active = false;

    volume.profile().fade = {true, 0.75f};
    const Color faded = At(Shot("faded"), door);
    // A fade of 0.75 leaves a quarter of the colour.
    EXPECT_NEAR(faded.r, paint.r * 0.25f, 0.02f);
    volume.profile().fade.active = false;

    // Bloom brightens the background next to the bright paint.
    const Vector3 nearRoof = Camera::main()->WorldToScreenPoint({0, 1.45f, 0}, 400, 300);
    // The first picture can still serve as the reference, since grading and fade are both off
    // again.
    const Color before = At(plain, nearRoof);
    volume.profile().bloom = {true, 0.3f, 3};
    const Color glow = At(Shot("bloom"), nearRoof);
    EXPECT_GT(glow.r + glow.g, before.r + before.g + 0.05f);
}

TEST_F(EffectsScreenshotTest, ParticlesAndDepthOfFieldAreDrawn) {
    GameObject& emitter = GameObject::Create("Sparks");
    emitter.transform().SetPosition({0, 2.2f, 0});
    auto& ps = emitter.AddComponent<ParticleSystem>();
    // No speed, no steady rate, no spread and one burst give a single still particle exactly at
    // the emitter. Its long lifetime keeps it from expiring between the shots.
    ps.startSpeed = 0;
    ps.rateOverTime = 0;
    ps.burstCount = 1;
    ps.radius = 0;
    ps.startLifetime = 100;
    ps.startSize = ps.endSize = 0.6f;
    ps.startColor = ps.endColor = {1, 0.6f, 0.1f, 1};
    const Vector3 spot = Camera::main()->WorldToScreenPoint({0, 2.2f, 0}, 400, 300);
    const Color before = At(Shot("no_particles"), spot);
    ps.Play();
    const Color lit = At(Shot("particles"), spot);
    EXPECT_GT(lit.r, before.r + 0.5f);
    ps.Stop(true, true);

    // Focused far behind the car, with a wide aperture: the car's edge blurs into the background.
    const RgbaImage sharp = Shot("sharp");
    volume.profile().depthOfField = {true, DepthOfFieldMode::Bokeh, 60, 85, 1.4f};
    const RgbaImage blurred = Shot("dof");
    int changed = 0;
    // Looking at every third pixel both ways gives 100 rows of 134, or 13400 samples. One counts
    // as changed when its three channel differences add up to more than 40, so small rounding
    // differences are ignored.
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) {
            const unsigned char *a = sharp.at(x, y), *b = blurred.at(x, y);
            changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) > 40;
        }
    EXPECT_GT(changed, 100);
}
