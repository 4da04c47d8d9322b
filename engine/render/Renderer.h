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
    // Writes the last presented frame as a PNG; false when the back end has no pixels.
    virtual bool Screenshot(const std::string&) { return false; }
    // Whether the loop should pace itself to real time (the window does, the others run free).
    virtual bool realTime() const { return false; }
};

}  // namespace Engine
