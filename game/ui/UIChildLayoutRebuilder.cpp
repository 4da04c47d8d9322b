/*
 * Runs a coroutine on the shared host that makes the child graphics transparent, switches the
 * object off and on, and makes them opaque again. OnEnable starts it, and _isRebuilding links the
 * two across the waits. Without an active host nothing starts and the children stay visible.
 */
#include "game/ui/UIChildLayoutRebuilder.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/Manager.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIChildLayoutRebuilder);

void UIChildLayoutRebuilder::Awake() { SetEnabled(true); }

void UIChildLayoutRebuilder::SetAlpha(float a) {
    if (!_collected) {
        _collected = true;
        for (Engine::Graphic* g : gameObject().GetComponentsInChildren<Engine::Graphic>(true))
            _renderers.emplace_back(g);
    }
    for (auto& r : _renderers)
        if (r) r->SetRendererAlpha(a);
}

void UIChildLayoutRebuilder::OnEnable() {
    // Rebuild's own reactivation leads back here. The flag is still set then, so the toggle does
    // not start another one.
    if (_isRebuilding) return;
    Engine::Component* host = Managers::Manager::RoutineHost();
    if (!host || !host->isActiveAndEnabled()) return;
    host->StartRoutine(Rebuild());
}

Engine::Routine UIChildLayoutRebuilder::Rebuild() {
    Engine::Ref<UIChildLayoutRebuilder> self(this);
    _isRebuilding = true;
    SetAlpha(0);
    co_yield Engine::WaitForEndOfFrame{};
    if (!self) co_return;
    self->gameObject().SetActive(false);
    co_yield Engine::WaitForUpdate{};
    if (!self) co_return;
    self->gameObject().SetActive(true);
    co_yield Engine::WaitForUpdate{};
    if (!self) co_return;
    self->_isRebuilding = false;
    self->SetAlpha(1);
}

}  // namespace Kalvo::View
