/*
 * Checks a colour lookup table stored as a strip of slices: the identity table, the place of a
 * texel, blending one table over another, and loading a missing file.
 */
#include "engine/fx/LutTexture.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"

using namespace Engine;

TEST(LutTexture, TheIdentityTableKeepsColoursAndItsStripLayoutIsRedAcrossGreenDownBlueBySlice) {
    const LutTexture id = LutTexture::Identity();
    ASSERT_FALSE(id.empty());
    for (Color c : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, Color{0.2f, 0.5f, 0.9f, 1}, Color{0.77f, 0.13f, 0.4f, 1}}) {
        const Color out = id.Apply(c);
        EXPECT_NEAR(out.r, c.r, 0.01f);
        EXPECT_NEAR(out.g, c.g, 0.01f);
        EXPECT_NEAR(out.b, c.b, 0.01f);
    }
    // Column 31 * 32 + 31 = 1023 is slice 31, column 31: full blue and full red, with green 0 in
    // row 0.
    const Color corner = id.Texel(31 * 32 + 31, 0);  // last slice, right end, top row
    EXPECT_FLOAT_EQ(corner.r, 1);
    EXPECT_FLOAT_EQ(corner.g, 0);
    EXPECT_FLOAT_EQ(corner.b, 1);
}

TEST(LutTexture, DrawingOverBlendsBySourceOpacityWithTheMaterialsTint) {
    LutTexture dst = LutTexture::Identity();
    LutTexture red = LutTexture::Identity();
    // Three values are stored per texel, so clearing them all and then setting each third one from
    // index 0 gives a table that turns every colour red.
    std::fill(red.rgb.begin(), red.rgb.end(), 0);
    for (std::size_t i = 0; i < red.rgb.size(); i += 3) red.rgb[i] = 255;
    Material m;
    m.color = {1, 1, 1, 0.75f};
    const auto v = dst.version;
    dst.DrawOver(red, m);
    EXPECT_GT(dst.version, v);
    // A white input: (1,1,1) over-drawn by (1,0,0) at 0.75.
    const Color c = dst.Apply({1, 1, 1, 1});
    EXPECT_NEAR(c.r, 1, 0.01f);
    // Green keeps what the tint's opacity leaves over: 1 * (1 - 0.75) + 0 * 0.75 = 0.25.
    EXPECT_NEAR(c.g, 0.25f, 0.01f);
    EXPECT_NEAR(c.b, 0.25f, 0.01f);
}

TEST(LutTexture, AMissingFileLoadsAsNothing) { EXPECT_EQ(LutTexture::Load("pp/luts/no_such_table"), nullptr); }
