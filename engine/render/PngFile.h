#pragma once
// PNG files of 8-bit RGBA pixels, rows top to bottom: screenshots and what tests read back.
#include <string>
#include <vector>

namespace Engine {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // width * height * 4 bytes
    const unsigned char* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// False when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image);
// False when the file is missing or not an image.
bool ReadPng(const std::string& path, RgbaImage& out);

}  // namespace Engine
