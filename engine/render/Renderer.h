#pragma once
// The platform contract every front end implements: draw a frame's list and report the screen.
// One back end per file; no platform type appears outside its back end.
#include <string>

#include "engine/input/InputSource.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Renderer : public InputSource {
public:
    // Logical screen size in pixels (what the UI lays out in).
    virtual float width() const = 0;
    virtual float height() const = 0;
    virtual void Present(const DrawList& frame) = 0;
    // Writes `frame` as drawn by this back end to a PNG; false when it has no pixels or fails.
    virtual bool Screenshot(const DrawList&, const std::string&) { return false; }
    // Whether the loop should pace itself to real time (the window does, the others run free).
    virtual bool realTime() const { return false; }
    // A resize that came as an event: the window has resized itself already; a headless replay
    // of a session takes the recorded size.
    virtual void Resize(float, float) {}
};

}  // namespace Engine
