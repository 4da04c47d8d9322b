/*
 * Sets the alpha of a canvas group, found or added on the object, to 0 on enable and to 1 at the
 * end of the frame.
 */
#include "game/ui/UIDelayElementVisible.h"

#include "engine/loop/Loop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIDelayElementVisible);

void UIDelayElementVisible::OnEnable() {
    if (!_cg) {
        Engine::CanvasGroup* g = gameObject().GetComponent<Engine::CanvasGroup>();
        _cg = g ? g : &gameObject().AddComponent<Engine::CanvasGroup>();
    }
    _cg->alpha = 0;
    // Captures the group reference instead of this, so a group that has gone is skipped.
    Engine::MainLoop().OnEndOfFrame([cg = _cg] {
        if (cg) cg->alpha = 1;
    });
}

}  // namespace Kalvo::View
