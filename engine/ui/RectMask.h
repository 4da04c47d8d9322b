#pragma once
// Clips the drawing and the touch targets of everything below its element to its rectangle.
#include "engine/scene/Component.h"

namespace Engine {

class RectMask final : public Component {
public:
    void Fields(Visitor&) override {}
};

}  // namespace Engine
