#pragma once
// Draws a frame's 3D view with OpenGL 3.3 core into an off-screen framebuffer and reads the pixels
// back, so the window's 2D renderer can put them under the UI. Owns a hidden SDL window for its
// GL context; made on the first 3D frame, so windows without 3D never open a GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SceneView.h"

namespace Engine {

class GlScenePass {
public:
    // nullptr with `error` set when no OpenGL 3.3 core context can be made (needs SDL video).
    static std::unique_ptr<GlScenePass> Create(std::string* error = nullptr);
    ~GlScenePass();

    // Draws `view` at width x height; `rgba` receives the pixels top row first.
    void Draw(const SceneView& view, int width, int height, std::vector<std::uint8_t>& rgba);

    struct Impl;

private:
    explicit GlScenePass(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
