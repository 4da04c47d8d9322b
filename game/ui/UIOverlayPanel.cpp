/*
 * On waking, hides the two overlay screens it refers to, skipping an unset reference.
 */
#include "game/ui/UIOverlayPanel.h"

#include "engine/scene/ComponentRegistry.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIOverlayPanel);

void UIOverlayPanel::Awake() {
    if (_uiLoad) _uiLoad->Hide();
    if (_uiBlack) _uiBlack->Hide();
}

}  // namespace Kalvo::View
