#pragma once
// The root of a UI tree: lays its children out in a reference resolution scaled to the screen,
// drawn above canvases with a lower sorting order.
#include "engine/scene/Component.h"

namespace Engine {

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float match = 0.5f;  // 0 = match the width, 1 = match the height
    // Ignores `match`: the whole reference rectangle fits the screen (the smaller scale of the two).
    bool fit = false;

    void Fields(Visitor& v) override {
        v("sortingOrder", sortingOrder)("referenceWidth", referenceWidth)("referenceHeight", referenceHeight)(
            "match", match)("fit", fit);
    }
};

}  // namespace Engine
