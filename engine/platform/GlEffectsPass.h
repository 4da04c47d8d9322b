#pragma once
// The effects of the 3D view, drawn with OpenGL after the scene's meshes: the sky behind them,
// distance fog over them, the particles, then the screen effects of the post-processing volumes
// (bloom, depth of field, colour lookup, fade). Works on the scene pass's framebuffer in place.
#include <memory>
#include <string>

#include "engine/render/SceneView.h"

namespace Engine {

class GlEffectsPass {
public:
    // Needs the scene pass's GL context current; nullptr with `error` set when a shader fails.
    static std::unique_ptr<GlEffectsPass> Create(std::string* error = nullptr);
    ~GlEffectsPass();

    // `fbo` holds the drawn meshes (colour and a 24-bit depth renderbuffer) at width x height.
    void Apply(const SceneView& view, unsigned fbo, int width, int height);

    struct Impl;

private:
    explicit GlEffectsPass(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
