/*
 * Registers IntroPanel with the component registry; its behaviour comes from AnimatorUIPanel.
 */
#include "game/ui/IntroPanel.h"

#include "engine/scene/ComponentRegistry.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(IntroPanel);

}  // namespace Kalvo::View
