/*
 * Builds, loads, samples and blends colour lookup strips stored as rows of RGB bytes, texel (x, y)
 * starting at (y * W + x) * 3. Load shares read-only tables through a cache, while DrawOver
 * changes a table in place and raises its version. A table of the wrong size counts as empty, and
 * Apply then returns the colour untouched.
 */
#include "engine/fx/LutTexture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/PngFile.h"

namespace Engine {

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
}  // namespace

LutTexture LutTexture::Identity() {
    LutTexture t;
    t.name = "Identity LUT";
    t.rgb.resize(static_cast<std::size_t>(W * H * 3));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Texel x = 33, y = 0 lies in slice 1 at red 1, so red and blue are 1/31, stored as 8,
            // and green is 0.
            std::uint8_t* p = &t.rgb[static_cast<std::size_t>((y * W + x) * 3)];
            p[0] = Byte(static_cast<float>(x % kSize) / (kSize - 1));
            p[1] = Byte(static_cast<float>(y) / (kSize - 1));
            p[2] = Byte(static_cast<float>(x / kSize) / (kSize - 1));
        }
    return t;
}

std::shared_ptr<const LutTexture> LutTexture::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const LutTexture>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    RgbaImage img;
    std::shared_ptr<LutTexture> out;
    if (ReadPng(Resources::FileOf(path, ".png").string(), img) && img.width == W && img.height == H) {
        out = std::make_shared<LutTexture>();
        // The name must stay the path: ColorLookupOverride writes it out as the texture's
        // reference.
        out->name = std::string(path);
        out->rgb.resize(static_cast<std::size_t>(W * H * 3));
        for (std::size_t i = 0; i < static_cast<std::size_t>(W * H); ++i)
            std::copy_n(&img.pixels[i * 4], 3, &out->rgb[i * 3]);
    }
    // Failures are cached as null too, so a file missing at the first request is not looked for
    // again.
    cache.emplace(std::string(path), out);
    return out;
}

Color LutTexture::Texel(int x, int y) const {
    const std::uint8_t* p = &rgb[static_cast<std::size_t>((y * W + x) * 3)];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
}

Color LutTexture::Apply(Color c) const {
    if (empty()) return c;
    const float n = kSize - 1;
    const float fr = std::clamp(c.r, 0.f, 1.f) * n, fg = std::clamp(c.g, 0.f, 1.f) * n,
                fb = std::clamp(c.b, 0.f, 1.f) * n;
    const int r0 = static_cast<int>(fr), g0 = static_cast<int>(fg), b0 = static_cast<int>(fb);
    // Red 0.5 gives 15.5: entries 15 and 16, half each. Red 1 gives 31, and the clamp keeps the
    // upper neighbour out of the next slice.
    const int r1 = std::min(r0 + 1, kSize - 1), g1 = std::min(g0 + 1, kSize - 1), b1 = std::min(b0 + 1, kSize - 1);
    const float tr = fr - r0, tg = fg - g0, tb = fb - b0;
    auto at = [&](int r, int g, int b) { return Texel(b * kSize + r, g); };
    auto slice = [&](int b) {
        return Color::Lerp(Color::Lerp(at(r0, g0, b), at(r1, g0, b), tr), Color::Lerp(at(r0, g1, b), at(r1, g1, b), tr),
                           tg);
    };
    Color out = Color::Lerp(slice(b0), slice(b1), tb);
    out.a = c.a;
    return out;
}

void LutTexture::DrawOver(const LutTexture& source, const Material& material) {
    if (source.empty()) return;
    // An empty table starts as black at the source's size, so both arrays have equal length in the
    // loop below.
    if (empty()) rgb.assign(source.rgb.size(), 0);
    const float a = std::clamp(material.color.a, 0.f, 1.f);
    const float tint[3] = {material.color.r, material.color.g, material.color.b};
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        // Byte 200 over 100 with a white tint and alpha 0.5 gives 150.
        const float src = source.rgb[i] / 255.f * tint[i % 3], dst = rgb[i] / 255.f;
        rgb[i] = Byte(dst + (src - dst) * a);
    }
    ++version;
}

void LutTextureRef::VisitAs(Visitor& v, std::string_view key) {
    v.Value(key, path);
    if (v.Reading()) texture = path.empty() ? nullptr : LutTexture::Load(path);
}

}  // namespace Engine
