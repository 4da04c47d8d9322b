/*
 * Sets a UI element's anchors to cover its whole parent, leaving the pivot unchanged.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(RectTransform);

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

}  // namespace Engine
