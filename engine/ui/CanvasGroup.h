#pragma once
// Alpha and input flags shared by an element and everything below it.
#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(Visitor& v) override {
        v("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                        ignoreParentGroups);
    }
};

}  // namespace Engine
