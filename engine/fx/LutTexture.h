#pragma once
// A colour lookup table as a strip texture: 32 slices of 32 x 32 side by side (1024 x 32, RGB),
// red along each slice, green down it, blue from slice to slice. Loaded from PNG by resource path,
// or made in code (the identity, or a blend of two tables).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/serialize/Visitor.h"

namespace Engine {

struct Material;

struct LutTexture {
    static constexpr int kSize = 32;
    static constexpr int W = kSize * kSize, H = kSize;

    std::string name;
    std::vector<std::uint8_t> rgb;  // W * H * 3
    // Bumped on every change, so the window knows when to upload it again.
    std::uint64_t version = 0;

    static LutTexture Identity();
    // "<path>.png" under Resources, loaded once and shared; nullptr when missing or not 1024 x 32.
    static std::shared_ptr<const LutTexture> Load(std::string_view path);

    bool empty() const { return rgb.size() != static_cast<std::size_t>(W * H * 3); }
    Color Texel(int x, int y) const;
    // The graded colour of `c` (0..1), trilinear between the table's entries.
    Color Apply(Color c) const;
    // Draws `source` over this table with the material's colour as tint and its alpha as opacity.
    void DrawOver(const LutTexture& source, const Material& material);
};

// A field naming a lookup texture: written as its path, read by loading it.
struct LutTextureRef {
    std::string path;
    std::shared_ptr<const LutTexture> texture;

    void VisitAs(Visitor& v, std::string_view key);
};

}  // namespace Engine
