#pragma once
// The back end for tests and benchmarks: a fixed screen size, no input of its own, and nothing
// drawn per frame. A screenshot paints the frame off screen in software with the window's
// drawing code (no display needed) and writes it as a PNG.
#include <string>

#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace Engine {

class HeadlessRenderer final : public Renderer {
public:
    explicit HeadlessRenderer(float width = 1080, float height = 1920, std::string spriteDir = {})
        : _w(width), _h(height), _spriteDir(std::move(spriteDir)) {}
    float width() const override { return _w; }
    float height() const override { return _h; }
    void Present(const DrawList& frame) override { _commands = frame.commands.size(); }
    void Poll(std::vector<InputEvent>&) override {}
    void Resize(float width, float height) override {
        if (width > 0 && height > 0) _w = width, _h = height;
    }
    bool Screenshot(const DrawList& frame, const std::string& path) override;
    std::size_t lastCommandCount() const { return _commands; }

    // Paints `frame` into `out` (frame.width x frame.height pixels); false with `error` set when
    // the software renderer or the fonts cannot start.
    static bool Paint(const DrawList& frame, const std::string& spriteDir, RgbaImage& out,
                      std::string* error = nullptr);

private:
    float _w, _h;
    std::string _spriteDir;
    std::size_t _commands = 0;
};

}  // namespace Engine
