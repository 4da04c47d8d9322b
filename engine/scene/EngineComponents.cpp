#include "engine/scene/ComponentRegistry.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/PathCreator.h"
#include "engine/services/AdvertPlayer.h"
#include "engine/ui/PresentationTypes.h"

namespace Engine {

// Engine libraries add their component types here, one Register line each.
void RegisterEngineComponents() {
    RegisterPresentationTypes();
    ComponentRegistry::Register<AdvertPlayer>("AdvertPlayer");
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    ComponentRegistry::Register<PathCreator>("PathCreator");
    RegisterFxTypes();
}

}  // namespace Engine
