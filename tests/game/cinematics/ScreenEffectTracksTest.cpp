/*
 * Drives the timeline tracks that act on the whole picture: bloom, depth of field, screen fade and
 * colour lookup tables. The tests place clips on a track, move the player to a time and read the
 * post-processing profile of the volume on the tagged object. Clip weights scale or blend the
 * values, and the effect is switched off where no clip plays. The last two tests cover a clip with
 * no table and a scene without the tagged object.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/fx/PostProcessVolume.h"
#include "game/cinematics/BloomTrack.h"
#include "game/cinematics/DOFControlTrack.h"
#include "game/cinematics/FadeScreenTrack.h"
#include "game/cinematics/LutControlTrack.h"
#include "game/flow/Tags.h"
#include "tests/game/cinematics/EffectTrackFixture.h"

using namespace Kalvo;
using namespace Kalvo::Playables;
using CinematicsTesting::EffectTrackTest;

namespace {

// A scene with its post-processing volume on the tagged object.
class ScreenEffectTracksTest : public EffectTrackTest {
protected:
    void SetUp() override {
        EffectTrackTest::SetUp();
        Engine::GameObject& root = Engine::GameObject::Create("PostProcess");
        // The colour lookup track finds the volume's object by this tag; the last test takes the
        // tag away to provoke the error.
        root.SetTag(Const::Tags::PostProccessRoot);
        volume = &root.AddComponent<Engine::PostProcessVolume>();
    }
    // Hands out the volume's own profile, so a reference kept by a test shows the new values after
    // each later move in time.
    Engine::PostProcessProfile& profile() { return volume->profile(); }
    // A table that turns everything to one colour.
    static std::shared_ptr<Engine::LutTexture> Flat(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        auto t = std::make_shared<Engine::LutTexture>(Engine::LutTexture::Identity());
        // Each entry takes three bytes, hence the step of 3. The commas join the three assignments
        // into one loop body.
        for (std::size_t i = 0; i < t->rgb.size(); i += 3) t->rgb[i] = r, t->rgb[i + 1] = g, t->rgb[i + 2] = b;
        return t;
    }

    Engine::PostProcessVolume* volume = nullptr;
};

}  // namespace

TEST_F(ScreenEffectTracksTest, BloomIsTheWeightedSumOfItsClipsIntensitiesAndOffOutsideThem) {
    auto& track = Track(BloomTrack::TypeName);
    // The threshold belongs to the track and holds for all its clips, while each clip brings its
    // own intensity.
    track.As<BloomTrackSettings>()->trackThreshold = 0.6f;
    AddClip<BloomClip>(track, 0, 2, 0, 1);  // intensity 1, fading out over [1, 2)
    AddClip<BloomClip>(track, 1, 2, 1, 0);  // intensity 1, fading in over [1, 2)
    AddClip<BloomClip>(track, 4, 1).setup.intensity = 2.5f;
    At(1.5);
    EXPECT_FLOAT_EQ(profile().bloom.threshold, 0.6f);
    EXPECT_TRUE(profile().bloom.active);
    // Both clips are half way through their ramps: 0.5 x 1 + 0.5 x 1 = 1, so the cross-fade does
    // not dip.
    EXPECT_NEAR(profile().bloom.intensity, 1, 1e-6);
    At(3.5);
    EXPECT_FALSE(profile().bloom.active);
    EXPECT_FLOAT_EQ(profile().bloom.intensity, 0);
    At(4.5);
    EXPECT_FLOAT_EQ(profile().bloom.intensity, 2.5f);
    // What the window draws follows.
    EXPECT_FLOAT_EQ(Engine::PostProcessVolume::Resolve().bloom.intensity, 2.5f);
}

TEST_F(ScreenEffectTracksTest, DepthOfFieldFocusesAtTheClipsShareOfItsRangeWhileItPlays) {
    auto& track = Track(DOFControlTrack::TypeName);
    auto& s = AddClip<DOFControlClip>(track, 1, 1).setup;
    s.focus = 0.25f;
    s.maxFocusDistance = 12;
    s.focalLength = 85;
    s.aperture = 2;
    At(0.5);
    EXPECT_FALSE(profile().depthOfField.active);
    At(1.5);
    const auto& d = profile().depthOfField;
    EXPECT_TRUE(d.active);
    EXPECT_EQ(d.mode, Engine::DepthOfFieldMode::Bokeh);
    // The focus is a share of the largest distance: 0.25 x 12 = 3.
    EXPECT_FLOAT_EQ(d.focusDistance, 3);
    EXPECT_FLOAT_EQ(d.focalLength, 85);
    EXPECT_FLOAT_EQ(d.aperture, 2);
    At(2.5);
    EXPECT_FALSE(profile().depthOfField.active);
}

TEST_F(ScreenEffectTracksTest, AFadeWithAOneSecondEaseInIsBlackAtItsEndAndClearsAtOnceWhenLeft) {
    auto& track = Track(FadeScreenTrack::TypeName);
    AddClip<FadeScreenClip>(track, 1, 3, 1, 0);
    At(1.5);
    EXPECT_TRUE(profile().fade.active);
    EXPECT_NEAR(profile().fade.alpha, 0.5f, 1e-6);
    At(2.0);
    EXPECT_FLOAT_EQ(profile().fade.alpha, 1);
    // The clip covers [1, 4) and has no ease-out, so it is fully black up to its end, and 4.0
    // already lies outside.
    At(3.99);
    EXPECT_FLOAT_EQ(profile().fade.alpha, 1);
    At(4.0);
    EXPECT_FLOAT_EQ(profile().fade.alpha, 0);
    EXPECT_FALSE(profile().fade.active);
}

TEST_F(ScreenEffectTracksTest, TwoOverlappingTablesCrossFadeIntoAGeneratedTableAndContribution) {
    auto warm = Flat(255, 128, 0), cool = Flat(0, 64, 255);
    auto& track = Track(LutControlTrack::TypeName);
    auto& a = AddClip<LutControlClip>(track, 0, 2, 0, 1);
    a._lutTexture.texture = warm;
    a._contribution = 1;
    auto& b = AddClip<LutControlClip>(track, 1, 2, 1, 0);
    b._lutTexture.texture = cool;
    b._contribution = 0.5f;
    // Where the weights are 0.25 (first, easing out) and 0.75 (second, easing in).
    const double t = 1.6736;
    const float wA = track.clips[0].Weight(t), wB = track.clips[1].Weight(t);
    ASSERT_NEAR(wA, 0.25f, 1e-3);
    ASSERT_NEAR(wB, 0.75f, 1e-3);
    At(t);
    const auto& lookup = profile().colorLookup;
    ASSERT_TRUE(lookup.active);
    EXPECT_EQ(lookup.texture->name, "Generated LUT");
    EXPECT_NEAR(lookup.contribution, 1 + (0.5f - 1) * wB, 1e-6);
    // Contribution moves from the first clip's 1 towards the second's 0.5: 1 - 0.5 x 0.75 = 0.625.
    EXPECT_NEAR(lookup.contribution, 0.625f, 1e-3);
    // The second table drawn over the first at the second's weight.
    const Engine::Color c = lookup.texture->Texel(100, 7);
    // Red falls from 255 towards 0, to about 64 at this weight. The margin of 1.5 steps out of 255
    // allows for rounding to whole bytes.
    EXPECT_NEAR(c.r, (255 + (0 - 255) * wB) / 255, 1.5f / 255);
    EXPECT_NEAR(c.g, (128 + (64 - 128) * wB) / 255, 1.5f / 255);
    EXPECT_NEAR(c.b, (0 + (255 - 0) * wB) / 255, 1.5f / 255);
    // The clip tables themselves are untouched.
    EXPECT_EQ(warm->Texel(100, 7).r, 1);
    // One clip alone passes its own table straight through, scaled by its weight.
    At(0.5);
    // Compares the pointers: a single clip hands over its own table without generating one.
    EXPECT_EQ(lookup.texture, warm);
    EXPECT_FLOAT_EQ(lookup.contribution, 1);
    At(2.5);
    EXPECT_EQ(lookup.texture, cool);
    EXPECT_FLOAT_EQ(lookup.contribution, 0.5f);
    At(3.5);
    EXPECT_FALSE(lookup.active);
    At(0.5);
    player->Stop();
    EXPECT_FALSE(lookup.active);
}

TEST_F(ScreenEffectTracksTest, AClipWithoutATableIsIgnored) {
    auto& track = Track(LutControlTrack::TypeName);
    AddClip<LutControlClip>(track, 0, 2);
    // Switched on beforehand, so that the check shows the track turning it off rather than a
    // default value.
    profile().colorLookup.active = true;
    At(1);
    EXPECT_FALSE(profile().colorLookup.active);
}

TEST_F(ScreenEffectTracksTest, GradingWithoutTheTaggedObjectIsAProgramError) {
    volume->gameObject().SetTag("Untagged");
    auto& track = Track(LutControlTrack::TypeName);
    // This clip has no table either, yet the missing object is still reported.
    AddClip<LutControlClip>(track, 0, 2);
    try {
        At(1);
        FAIL() << "no error";
    } catch (const Engine::InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "can't locate any active object in scene with tag PostProccessRoot");
    }
}
