#pragma once
// Base of the drawn UI elements (images, texts): a colour, whether it catches the pointer, and
// the renderer alpha that layout code may set without touching the colour.
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void Fields(Visitor& v) override { v("color", color)("raycastTarget", raycastTarget); }

    float rendererAlpha() const { return _rendererAlpha; }
    void SetRendererAlpha(float a) { _rendererAlpha = a; }

    // Appends this element's drawing for `rect` with the accumulated group alpha.
    virtual void Emit(DrawList& out, const ScreenRect& rect, const ScreenRect& clip, float alpha) = 0;

protected:
    float _rendererAlpha = 1;
};

}  // namespace Engine
