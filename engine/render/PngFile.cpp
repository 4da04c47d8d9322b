/*
 * Writes and reads PNG files through the stb libraries, whose code is compiled into this unit as
 * static functions, so another unit can carry its own copy without a clash at link time.
 */
#include "engine/render/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

bool WritePng(const std::string& path, const RgbaImage& image) {
    // The size check keeps the writer from reading past the end of the pixel buffer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return false;
    // Screenshots are mostly flat colour: light compression is small enough and much faster.
    stbi_write_png_compression_level = 2;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

bool ReadPng(const std::string& path, RgbaImage& out) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds; an image without alpha
    // comes back opaque. On failure the output is left untouched.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace Engine
