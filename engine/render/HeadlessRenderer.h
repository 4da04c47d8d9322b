#pragma once
// The back end for tests and benchmarks: a fixed screen size, draws nothing, no input of its own.
#include "engine/render/Renderer.h"

namespace Engine {

class HeadlessRenderer final : public Renderer {
public:
    explicit HeadlessRenderer(float width = 1080, float height = 1920) : _w(width), _h(height) {}
    float width() const override { return _w; }
    float height() const override { return _h; }
    void Present(const DrawList& frame) override { _commands = frame.commands.size(); }
    void Poll(std::vector<InputEvent>&) override {}
    std::size_t lastCommandCount() const { return _commands; }

private:
    float _w, _h;
    std::size_t _commands = 0;
};

}  // namespace Engine
