#pragma once
// Clips the drawing and the touch targets of everything below its element to its rectangle,
// shrunk by `padding` (x left, y bottom, z right, w top, in canvas units: the element's own scale
// and its parents' do not scale it).
#include "engine/math/MathFields.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectMask final : public Component {
public:
    Vector4 padding{0, 0, 0, 0};

    void Fields(Visitor& v) override { v("padding", padding); }
};

}  // namespace Engine
