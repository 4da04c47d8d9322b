/*
 * Drives the timeline tracks that act on the scene itself: fog, sky, shake, particles, level of
 * detail, glow and the virtual camera. The tests build a track with its clips, move the player to
 * chosen times and read the scene object or the global render settings that the track's mixer
 * writes. Times before, inside, between and after clips show when an effect starts, how ease-in
 * and ease-out scale it, and what remains afterwards. Render settings are shared by the whole
 * scene, so several tests check that the scene's own values return, or stay cleared once the
 * environment is gone.
 */
#include <gtest/gtest.h>

#include "engine/fx/LODGroup.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/cinematics/CameraFollowerTrackAsset.h"
#include "game/cinematics/EmissionTrackAsset.h"
#include "game/cinematics/FogTrackAsset.h"
#include "game/cinematics/LodTrackAsset.h"
#include "game/cinematics/ParticleControlTrackAsset.h"
#include "game/cinematics/ShakeTrackAsset.h"
#include "game/cinematics/SkyboxTrackAsset.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"
#include "tests/game/cinematics/EffectTrackFixture.h"

using namespace Kalvo;
using namespace Kalvo::Playables;
using CinematicsTesting::EffectTrackTest;
using Engine::RenderSettings;

namespace {

// Adds nothing to the shared fixture; it gives these tests their own suite name and serves as the
// base of EmissionTrackTest.
class SceneEffectTracksTest : public EffectTrackTest {};

}  // namespace

TEST_F(SceneEffectTracksTest, FogIsTheWeightedSumOfItsClipsAndTheScenesOwnDensityComesBack) {
    // Differs from the density of each clip, so the last check can tell a restored value from a
    // leftover one.
    RenderSettings::Current().fogDensity = 0.005f;
    auto& fog = Track(FogTrackAsset::TypeName);
    AddClip<FogClipAsset>(fog, 0, 1)._density = 0.02f;
    // The numbers after the track are start, length, ease-in and ease-out in seconds, so this clip
    // and the next overlap for one second.
    AddClip<FogClipAsset>(fog, 2, 2, 0, 1)._density = 0.02f;   // fades out over [3, 4)
    AddClip<FogClipAsset>(fog, 3, 2, 1, 0)._density = 0.04f;   // fades in over [3, 4)
    At(0.5);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogDensity, 0.02f);
    At(1.5);  // between clips every weight is 0
    // The sum is written as it is, so a gap gives no fog at all. The scene's 0.005 returns only
    // when the player stops.
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogDensity, 0);
    At(3.5);  // half way through both ramps: 0.5 x 0.02 + 0.5 x 0.04
    EXPECT_NEAR(RenderSettings::Current().fogDensity, 0.03f, 1e-6);
    player->Stop();
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogDensity, 0.005f);
}

TEST_F(SceneEffectTracksTest, TheSkyOfAClipShowsWhileItPlaysAndTheScenesSkyComesBack) {
    auto scene = std::make_shared<Engine::SkyMaterial>();
    auto dusk = std::make_shared<Engine::SkyMaterial>();
    RenderSettings::Current().skybox = scene;
    auto& sky = Track(SkyboxTrackAsset::TypeName);
    AddClip<SkyboxClipAsset>(sky, 1, 1)._skyboxMaterial.material = dusk;
    AddClip<SkyboxClipAsset>(sky, 3, 1);  // no material: the sky stays as it is
    At(0.5);
    EXPECT_EQ(RenderSettings::Current().skybox, scene);
    At(1.5);
    EXPECT_EQ(RenderSettings::Current().skybox, dusk);
    // Unlike fog, the sky goes back to the scene's own as soon as the clip is left, without a
    // stop.
    At(2.5);
    EXPECT_EQ(RenderSettings::Current().skybox, scene);
    At(3.5);
    EXPECT_EQ(RenderSettings::Current().skybox, scene);
    // Jumps back into the dusk clip, so that the stop itself has to restore the scene's sky.
    At(1.2);
    player->Stop();
    EXPECT_EQ(RenderSettings::Current().skybox, scene);
}

TEST_F(SceneEffectTracksTest, AShakeFadingInScalesItsAmplitudeWithTheClipsWeight) {
    Engine::GameObject& rig = Engine::GameObject::Create("Rig", &player->transform());
    auto& shake = rig.AddComponent<Controller::Shake>();
    // Starts switched off, so that the checks can see the track switch it on and off again.
    shake.SetEnabled(false);
    auto& track = Track(ShakeTrackAsset::TypeName, "Rig");
    // Covers [1, 4) with an ease-in of two seconds, so the full weight is reached at 3.
    auto& clip = AddClip<ShakeClipAsset>(track, 1, 3, 2, 0);
    clip.config.maxAmplitude = {0.5f, 0.3f, 0.2f};
    clip.config.affectZ = true;
    clip.config.frequency = 3;
    At(0.5);
    EXPECT_FALSE(shake.enabled());
    // Full weight after the ease-in: the offset of the noise itself.
    At(3.5);
    EXPECT_TRUE(shake.enabled());
    Controller::Shake::Config full = clip.config;
    full.weight = 1;
    // The shake's time counts from the start of the clip: 3.5 - 1 = 2.5.
    const Engine::Vector3 atFull = shake.Offset(2.5f, full);
    EXPECT_NEAR(rig.transform().localPosition().x, atFull.x, 1e-6);
    EXPECT_NEAR(rig.transform().localPosition().y, atFull.y, 1e-6);
    // Half way up the ease-in (smooth step 0.5): half the offset at that time.
    At(2);
    full.weight = 1;
    // Timeline time 2 is one second into the clip, which is half of its two-second ease-in.
    const Engine::Vector3 unscaled = shake.Offset(1, full);
    // With an offset near zero the comparisons below would hold for nearly any weight and prove
    // nothing.
    ASSERT_GT(std::abs(unscaled.x) + std::abs(unscaled.y), 1e-4);
    EXPECT_NEAR(rig.transform().localPosition().x, 0.5f * unscaled.x, 1e-6);
    EXPECT_NEAR(rig.transform().localPosition().y, 0.5f * unscaled.y, 1e-6);
    EXPECT_NEAR(rig.transform().localPosition().z, 0.5f * unscaled.z, 1e-6);
    // Leaving the clip switches the shaker off and puts the object back at rest.
    At(4.5);
    EXPECT_FALSE(shake.enabled());
    EXPECT_EQ(rig.transform().localPosition(), Engine::Vector3());
}

TEST_F(SceneEffectTracksTest, TheShakeFollowsTwoNoiseOctavesOnTheAffectedAxesOnly) {
    auto& shake = Engine::GameObject::Create("Cam").AddComponent<Controller::Shake>();
    // A fixed offset makes the sampled noise positions known; without it they would depend on the
    // place this shaker starts from.
    shake.SetTimeOffset(10);
    Controller::Shake::Config c;  // x and y, amplitude (1, 0.2)
    c.frequency = 2;
    // The position along the noise is frequency times offset plus time: 2 x (10 + 0.7) = 21.4.
    const float t = 0.7f, p = c.frequency * (10 + t);
    auto noise = [&](float row) {
        // Subtracting 0.5 centres each octave on zero. The second octave runs 1 / 0.3 times as
        // fast at 0.3 of the strength, and dividing by 1.3, the sum of both strengths, brings the
        // result back to the range of one octave.
        return ((Engine::Mathf::PerlinNoise(p, row) - 0.5f) + (Engine::Mathf::PerlinNoise(p / 0.3f, row) - 0.5f) * 0.3f) /
               1.3f;
    };
    const Engine::Vector3 o = shake.Offset(t, c);
    // Each axis reads its own row of the noise, 0 for x and 5 for y, so the two don't move in
    // step. The z axis is not affected and must be exactly 0.
    EXPECT_NEAR(o.x, 1 * noise(0), 1e-6);
    EXPECT_NEAR(o.y, 0.2f * noise(5), 1e-6);
    EXPECT_EQ(o.z, 0);
    c.affectRotation = true;
    c.rotationAmount = 8;
    c.rotationFrequency = 1.5f;
    shake.ApplyShake(t, c);
    const float s = 10 + t;
    // The roll has its own frequency and noise row, and its octaves are not divided by 1.3 as the
    // offsets are. Here the first octave is read at 1.5 x 10.7 = 16.05.
    const float roll = 8 * ((Engine::Mathf::PerlinNoise(1.5f * s, 15) - 0.5f) +
                            (Engine::Mathf::PerlinNoise(1.5f * s / 0.3f, 15) - 0.5f) * 0.3f);
    EXPECT_NEAR(shake.RollDegrees(t, c), roll, 1e-5);
    // Euler angles are read back as positive degrees, so a roll of -2 would come back as 358.
    EXPECT_NEAR(shake.transform().localEulerAngles().z, roll < 0 ? roll + 360 : roll, 1e-3);
    // Two shakers start at their own places in the noise.
    auto& other = Engine::GameObject::Create("Other").AddComponent<Controller::Shake>();
    EXPECT_NE(other.timeOffset(), Engine::GameObject::Create("Third").AddComponent<Controller::Shake>().timeOffset());
}

TEST_F(SceneEffectTracksTest, ParticlesPlayWithTheirClipAndStopWhenItEnds) {
    Engine::GameObject& sparks = Engine::GameObject::Create("Sparks", &player->transform());
    auto& ps = sparks.AddComponent<Engine::ParticleSystem>();
    // Sits below the bound object, so it plays only if the track passes the command on to
    // children.
    auto& child = Engine::GameObject::Create("Embers", &sparks.transform()).AddComponent<Engine::ParticleSystem>();
    auto& track = Track(ParticleControlTrackAsset::TypeName, "Sparks");
    AddClip<ParticleControlClipAsset>(track, 1, 1);
    At(0.5);
    EXPECT_FALSE(ps.isPlaying());
    At(1.5);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    At(2.5);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    // Without `_controlChildren` the children are left alone.
    player->Stop();
    // Changed after the stop, so that the next run of the timeline works with it from its
    // beginning.
    track.As<ParticleControlTrackSettings>()->_controlChildren = false;
    At(1.5);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(SceneEffectTracksTest, ALodClipHoldsTheCarAtFullDetailAndReleasesItWhenItStops) {
    Engine::GameObject::Create("Eye").AddComponent<Engine::Camera>().transform().SetPosition({0, 0, -100});
    Engine::GameObject& car = Engine::GameObject::Create("Car", &player->transform());
    Engine::GameObject& detail = Engine::GameObject::Create("Detail", &car.transform());
    auto& group = car.AddComponent<Engine::LODGroup>();
    group.lods.resize(1);
    // The camera is 100 units from the car, far beyond this level's distance of 10, so without a
    // forced level the detail is hidden.
    group.lods[0].distance = 10;
    group.lods[0].objects.emplace_back(&detail);
    Frames(1);
    EXPECT_FALSE(detail.activeSelf());
    auto& track = Track(LodTrackAsset::TypeName, "Car");
    AddClip<LodClipAsset>(track, 1, 1);
    At(1.5);
    EXPECT_EQ(group.forcedLevel(), 0);
    EXPECT_TRUE(detail.activeSelf());
    // Lets an ordinary frame pass with the camera still far away: the forced level has to win over
    // the distance.
    Frames(1);
    EXPECT_TRUE(detail.activeSelf());
    At(2.5);
    // -1 stands for no forced level. Distance decides again, and 100 is beyond 10, so the detail
    // goes.
    EXPECT_EQ(group.forcedLevel(), -1);
    EXPECT_FALSE(detail.activeSelf());
}

namespace {

// An environment with a neon sign whose "sign_neon" slot glows pink.
class EmissionTrackTest : public SceneEffectTracksTest {
protected:
    void SetUp() override {
        SceneEffectTracksTest::SetUp();
        Engine::GameObject& env = Engine::GameObject::Create("Env");
        env.SetTag(Const::Tags::SceneEnvironmentRoot);
        Engine::GameObject& sign = Engine::GameObject::Create("Sign", &env.transform());
        renderer = &sign.AddComponent<Engine::MeshRenderer>();
        // Two slots share the name "sign_neon" to show that a clip changes both, while "frame"
        // shows that other slots are spared. None has a glow of its own here; the pink comes from
        // the controller's material below.
        renderer->materials = {{"frame", Engine::Color::gray(), true, {}}, {"sign_neon", {0.3f, 0.1f, 0.2f, 1}, true, {}},
                               {"sign_neon", {0.3f, 0.1f, 0.2f, 1}, true, {}}};
        controller = &env.AddComponent<Controller::EmissionController>();
        Controller::EmissionController::HashMesh m;
        // Clips pick a mesh by this hash, not by the name of its object or material.
        m.hash = Utils::SHash("neon");
        m.meshRenderer = renderer;
        m.emissiveMaterial = {"sign_neon", {0.3f, 0.1f, 0.2f, 1}, true, kPink};
        controller->_meshes.push_back(m);
    }
    static constexpr Engine::Color kPink{1, 0.2f, 0.6f, 1};
    Managers::ObjectLocator locator;
    Engine::MeshRenderer* renderer = nullptr;
    Controller::EmissionController* controller = nullptr;
};

}  // namespace

TEST_F(EmissionTrackTest, AClipSwitchesTheMeshesGlowOffOrOnAndTheMeshsOwnMaterialComesBack) {
    auto& track = Track(EmissionTrackAsset::TypeName);
    auto& off = AddClip<EmissionClipAsset>(track, 1, 1);
    off._meshHash = Utils::SHash("neon");
    off._enabled = false;
    AddClip<EmissionClipAsset>(track, 3, 1);  // names no mesh: the controller's first, glowing
    At(1.5);
    EXPECT_EQ(renderer->materials[0].emission, Engine::Color());  // another material is left alone
    EXPECT_EQ(renderer->materials[0].name, "frame");
    EXPECT_EQ(renderer->materials[1].emission, Engine::Color::black());
    EXPECT_EQ(renderer->materials[2].emission, Engine::Color::black());
    At(2.5);
    // No clip plays between 2 and 3, so the slot is back to pink without a stop.
    EXPECT_EQ(renderer->materials[1].emission, kPink);
    EXPECT_EQ(renderer->materials[1].color, (Engine::Color{0.3f, 0.1f, 0.2f, 1}));
    At(3.5);
    EXPECT_EQ(renderer->materials[1].emission, kPink);
    EXPECT_EQ(renderer->materials[2].emission, kPink);
    // The controller's shared material is never changed.
    EXPECT_EQ(controller->_meshes[0].emissiveMaterial.emission, kPink);
    // A loop jumping back into the first clip applies it again.
    At(1.2);
    EXPECT_EQ(renderer->materials[1].emission, Engine::Color::black());
    EXPECT_EQ(controller->_meshes[0].emissiveMaterial.emission, kPink);
}

TEST_F(SceneEffectTracksTest, AnEnvironmentGoneBeforeTheTimelineGetsNoFogOrSkyPutBack) {
    RenderSettings::Current().fogDensity = 0.01f;
    RenderSettings::Current().skybox = std::make_shared<Engine::SkyMaterial>();
    AddClip<FogClipAsset>(Track(FogTrackAsset::TypeName), 0, 2)._density = 0.03f;
    AddClip<SkyboxClipAsset>(Track(SkyboxTrackAsset::TypeName), 0, 2)._skyboxMaterial.material =
        std::make_shared<Engine::SkyMaterial>();
    // Both clips are playing now, so the scene's 0.01 and its sky have been replaced by the clips'
    // values.
    At(1);
    // The environment's settings are cleared as it unloads; then the story scene's timeline goes.
    RenderSettings::Reset();
    // Restoring the earlier fog and sky here would carry the settings of an unloaded environment
    // into whatever is shown next.
    player->Stop();
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogDensity, 0);
    EXPECT_EQ(RenderSettings::Current().skybox, nullptr);
}

TEST_F(SceneEffectTracksTest, ACameraFollowClipPointsTheVirtualCameraAtItsTargetsAndTheBrainTakesTheShot) {
    Engine::GameObject& car = Engine::GameObject::Create("Car", &player->transform());
    car.transform().SetPosition({10, 0, 20});
    Engine::GameObject& driver = Engine::GameObject::Create("Driver", &car.transform());
    Engine::GameObject& shot = Engine::GameObject::Create("ChaseCam", &player->transform());
    auto& vcam = shot.AddComponent<Engine::VirtualCamera>();
    vcam.followOffset = {0, 2, -6};
    Engine::GameObject& rig = Engine::GameObject::Create("Rig");
    rig.AddComponent<Engine::CameraBrain>();
    auto& track = Track(CameraFollowerTrackAsset::TypeName, "ChaseCam");
    auto& clip = AddClip<CameraFollowerClipAsset>(track, 1, 2);
    clip.followTransform = "Car";
    // Targets are paths below the player, so the driver is reached through the car.
    clip.lookatTransform = "Car/Driver";
    AddClip<CameraFollowerClipAsset>(track, 4, 1).followTransform = "NoSuchObject";
    At(0.5);
    EXPECT_EQ(vcam.Follow(), nullptr);
    auto* mixer = dynamic_cast<CameraFollowerTrackMixer*>(player->mixer(0));
    ASSERT_TRUE(mixer);
    // Targets are looked up before their clips play: at 0.5 neither clip is active, yet the first
    // already has its target, and the second has none because no object bears that name.
    EXPECT_TRUE(mixer->Clips()[0].IsFollowerSet);
    EXPECT_FALSE(mixer->Clips()[1].IsFollowerSet);
    At(1.5);
    EXPECT_EQ(vcam.Follow(), &car);
    EXPECT_EQ(vcam.LookAt(), &driver);
    // The brain moves its own object, the rig, to the virtual camera's shot in the course of a
    // frame.
    Frames(1);
    // The car's position plus the follow offset: (10, 0, 20) + (0, 2, -6) = (10, 2, 14).
    EXPECT_NEAR((rig.transform().position() - Engine::Vector3{10, 2, 14}).magnitude(), 0, 1e-4);
    // The dot product of two unit vectors is 1 only when they point the same way, so the rig looks
    // at the driver, who sits at the car's position.
    EXPECT_NEAR(Engine::Vector3::Dot(rig.transform().forward(), (Engine::Vector3{10, 0, 20} - Engine::Vector3{10, 2, 14}).normalized()), 1, 1e-4);
    // A clip whose target is missing leaves the camera as it is.
    At(4.5);
    // The first clip ended at 3, so this also shows that leaving a clip does not clear its target.
    EXPECT_EQ(vcam.Follow(), &car);
}
