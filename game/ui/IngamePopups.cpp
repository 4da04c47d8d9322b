/*
 * Registers IngamePopups with the component registry; its behaviour sits inline in the header.
 */
#include "game/ui/IngamePopups.h"

#include "engine/scene/ComponentRegistry.h"

namespace Kalvo::View {

KALVO_REGISTER_COMPONENT(IngamePopups);

}  // namespace Kalvo::View
