#pragma once
// Draws a frame's draw list with an SDL renderer: rectangles, tinted sprites with fill, rich text
// through SDL2_ttf and clipping. Shared by the window and the headless screenshot; included only
// by those back ends, so SDL types stay inside engine/platform.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FontDir.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

struct PainterOptions {
    std::string fontDir = kFontDir;
    std::string spriteDir;  // sprites are "<spriteDir>/<name>.png"; empty or missing: coloured boxes
};

class SdlPainter {
public:
    // Needs TTF_Init and IMG_Init done by the caller for as long as the painter lives.
    SdlPainter(SDL_Renderer* renderer, PainterOptions options);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears to black, copies `background` (the 3D view, output-sized) when given, and draws `frame`
    // over it (its pixels are the output's pixels).
    void Draw(const DrawList& frame, SDL_Texture* background = nullptr);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
