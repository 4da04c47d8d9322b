/*
 * Paints a draw list into memory with SDL's software renderer, without a window, and can store the
 * result as a PNG. Paint draws on a surface through SdlPainter and copies its rows into an
 * RgbaImage, which Screenshot hands to WritePng. SDL_ttf and SDL_image are started and shut down
 * within each painting.
 */
#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/FontDir.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlPainter.h"

namespace Engine {

bool HeadlessRenderer::Paint(const DrawList& frame, const std::string& spriteDir, RgbaImage& out, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    // Rounds to whole pixels: 539.6 becomes 540, while 0.4 becomes 0 and is refused as empty.
    const int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
    if (w <= 0 || h <= 0) {
        if (error) *error = "empty frame";
        return false;
    }
    // ABGR8888 keeps the bytes in R, G, B, A order on little-endian machines, as the PNG wants.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return fail("surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail("software renderer");
    }
    const bool ttf = TTF_Init() == 0;
    if (ttf) {
        IMG_Init(IMG_INIT_PNG);
        {
            // The inner scope ends the painter before the libraries and the renderer it draws with
            // are shut down.
            SdlPainter painter(renderer, PainterOptions{kFontDir, spriteDir});
            painter.Draw(frame);
        }
        // SDL batches its drawing, so the surface holds the finished picture only after the flush.
        SDL_RenderFlush(renderer);
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<std::size_t>(w) * h * 4);
        SDL_LockSurface(surface);
        for (int y = 0; y < h; ++y) {
            // A surface row may be longer than w * 4 bytes; stepping by the pitch skips that
            // padding.
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
            std::copy(row, row + static_cast<std::size_t>(w) * 4, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
        }
        SDL_UnlockSurface(surface);
        IMG_Quit();
        TTF_Quit();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return ttf ? true : fail("SDL_ttf");
}

bool HeadlessRenderer::Screenshot(const DrawList& frame, const std::string& path) {
    RgbaImage image;
    return Paint(frame, _spriteDir, image) && WritePng(path, image);
}

}  // namespace Engine
