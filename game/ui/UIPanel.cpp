/*
 * Ties a panel's visibility to its object's active state; Setup ignores its data unless a derived
 * panel overrides it.
 */
#include "game/ui/UIPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(UIPanel);

void UIPanel::Show() { gameObject().SetActive(true); }
void UIPanel::Hide() { gameObject().SetActive(false); }
void UIPanel::Setup(const std::any&) {}

}  // namespace Kalvo::View
