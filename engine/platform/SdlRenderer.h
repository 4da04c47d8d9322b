#pragma once
// The window back end over SDL2: the 3D view (OpenGL, see GlScenePass.h) under the UI; rectangles,
// tinted sprites, rich text through SDL2_ttf with the DejaVu fonts, clipping masks, vsync, resizing,
// high-DPI scaling, mouse, touch, keyboard, wheel and game controllers. The SDL
// types stay inside SdlRenderer.cpp.
#include <memory>
#include <string>

#include "engine/render/FontDir.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct SdlOptions {
    int width = 540;   // window size in screen points
    int height = 960;
    std::string title = "Kalvo";
    bool vsync = true;
    bool software = false;  // force the software renderer (Xvfb, CI)
    bool hidden = false;
    bool fullscreen = false;  // fills the display (the desktop's own mode)
    bool exactSize = false;   // keeps width x height rather than fitting them to the display
    std::string fontDir = kFontDir;
    std::string spriteDir;  // sprites are "<spriteDir>/<name>.png"; empty: coloured boxes
};

// A game controller's button as the key it stands for (the D-pad the arrows, A Enter, B and Start
// Escape, X Space, Y the history key "h"); 0 for a button that means nothing.
int ControllerButtonKey(int sdlButton);

class SdlRenderer final : public Renderer {
public:
    // Opens the window; nullptr with `error` set when there is no display or SDL fails.
    static std::unique_ptr<SdlRenderer> Create(const SdlOptions& options, std::string* error = nullptr);
    ~SdlRenderer() override;

    float width() const override;
    float height() const override;
    void Present(const DrawList& frame) override;
    void Poll(std::vector<InputEvent>& out) override;
    // Draws `frame` again and writes what the window shows as an RGBA PNG.
    bool Screenshot(const DrawList& frame, const std::string& path) override;
    bool realTime() const override { return true; }

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
