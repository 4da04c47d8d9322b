/*
 * Ties the flames object's active state to the component's being enabled; without an object both
 * hooks do nothing.
 */
#include "game/vehicles/FlamesController.h"

#include "engine/scene/GameObject.h"
#include "engine/serialize/Visitor.h"

namespace Kalvo::Controller {

void FlamesController::OnEnable() {
    if (_flames) _flames->SetActive(true);
}

void FlamesController::OnDisable() {
    if (_flames) _flames->SetActive(false);
}

void FlamesController::Fields(Engine::Visitor& v) { v("_flames", _flames); }

}  // namespace Kalvo::Controller
