/*
 * Checks how the volumes in the scene are combined into one set of post-processing settings.
 * Resolve starts from neutral values and blends in the active overrides of enabled volumes, from
 * low priority to high, each by its volume's weight. The tests fill profiles directly, except the
 * last, which reads one from JSON.
 */
#include "engine/fx/PostProcessVolume.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/serialize/JsonParser.h"
#include "engine/serialize/JsonReader.h"
#include "tests/engine/loop/EngineTest.h"

using namespace Engine;

namespace {

class PostProcessVolumeTest : public EngineTesting::EngineTest {
protected:
    PostProcessVolume& Volume(float weight, float priority) {
        auto& v = GameObject::Create("Volume").AddComponent<PostProcessVolume>();
        v.weight = weight;
        v.priority = priority;
        return v;
    }
    // Each call makes a separate table, so comparing pointers tells which volume's table was
    // chosen.
    static std::shared_ptr<const LutTexture> Table() { return std::make_shared<LutTexture>(LutTexture::Identity()); }
};

}  // namespace

TEST_F(PostProcessVolumeTest, AVolumeBlendsItsOverridesInByItsWeight) {
    auto& v = Volume(0.5f, 0);
    v.profile().bloom = {true, 0.5f, 2};
    v.profile().fade = {true, 1};
    const PostProcessSettings s = PostProcessVolume::Resolve();
    EXPECT_TRUE(s.bloom.active);
    EXPECT_FLOAT_EQ(s.bloom.intensity, 1);                   // 0 -> 2, half way
    // The threshold starts from a neutral 0.9, not from 0: half way to 0.5 is 0.7.
    EXPECT_FLOAT_EQ(s.bloom.threshold, 0.9f + (0.5f - 0.9f) * 0.5f);
    EXPECT_FLOAT_EQ(s.fade.alpha, 0.5f);
    EXPECT_FALSE(s.depthOfField.active);
    EXPECT_FALSE(s.colorLookup.active);
}

TEST_F(PostProcessVolumeTest, HigherPriorityVolumesBlendOverLowerOnesAndInactiveOverridesPassThrough) {
    // The higher volume is created first, so a blend in order of creation would give a different
    // result.
    auto& high = Volume(0.25f, 10);
    auto& low = Volume(1, 0);
    low.profile().bloom = {true, 0.9f, 4};
    high.profile().bloom = {true, 0.9f, 0};
    high.profile().fade = {false, 1};
    low.profile().colorLookup = {true, Table(), 0.8f};
    PostProcessSettings s = PostProcessVolume::Resolve();
    EXPECT_FLOAT_EQ(s.bloom.intensity, 3);  // 4 moved a quarter of the way to 0
    EXPECT_FALSE(s.fade.active);
    EXPECT_TRUE(s.colorLookup.active);
    EXPECT_FLOAT_EQ(s.colorLookup.contribution, 0.8f);
    // A table on the higher volume takes over, faded in by that volume's weight.
    auto warm = Table();
    high.profile().colorLookup = {true, warm, 1};
    s = PostProcessVolume::Resolve();
    // Two tables are not mixed: the higher one replaces the lower, and its contribution is 1 *
    // 0.25. Blending on from the lower volume's 0.8 would have given 0.85.
    EXPECT_EQ(s.colorLookup.texture, warm);
    EXPECT_FLOAT_EQ(s.colorLookup.contribution, 0.25f);
    // A disabled or weightless volume adds nothing.
    high.SetEnabled(false);
    EXPECT_FLOAT_EQ(PostProcessVolume::Resolve().bloom.intensity, 4);
    low.weight = 0;
    EXPECT_FALSE(PostProcessVolume::Resolve().bloom.active);
}

TEST_F(PostProcessVolumeTest, DepthOfFieldFadesInByTheApertureFromTheVolumesOwnFocus) {
    auto& v = Volume(0.5f, 0);
    v.profile().depthOfField = {true, DepthOfFieldMode::Bokeh, 3, 50, 4};
    const auto d = PostProcessVolume::Resolve().depthOfField;
    EXPECT_TRUE(d.active);
    EXPECT_EQ(d.mode, DepthOfFieldMode::Bokeh);
    // Focus distance and focal length are taken whole despite the weight of 0.5. Only the aperture
    // is blended: 64 + (4 - 64) * 0.5 = 34.
    EXPECT_FLOAT_EQ(d.focusDistance, 3);
    EXPECT_FLOAT_EQ(d.focalLength, 50);
    EXPECT_FLOAT_EQ(d.aperture, 34);  // half way from f/64 (sharp) to f/4
}

TEST_F(PostProcessVolumeTest, ReadsItsProfileFromSceneData) {
    // The starting weight differs from the one in the data, so the check shows that it was really
    // read.
    auto& v = Volume(1, 0);
    const auto root = ParseJsonObject(R"({"weight":0.75,"priority":2,"profile":{"bloom":{"active":true,
        "threshold":0.7,"intensity":1.5},"depthOfField":{"active":true,"mode":2,"focusDistance":4}}})");
    JsonReader r(root);
    v.Fields(r);
    EXPECT_FLOAT_EQ(v.weight, 0.75f);
    EXPECT_TRUE(v.profile().bloom.active);
    EXPECT_FLOAT_EQ(v.profile().bloom.threshold, 0.7f);
    EXPECT_EQ(v.profile().depthOfField.mode, DepthOfFieldMode::Bokeh);
    EXPECT_FLOAT_EQ(v.profile().depthOfField.focusDistance, 4);
}
