#include "engine/scene/ComponentRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/PresentationTypes.h"

namespace Engine {

// Engine libraries add their component types here, one Register line each.
void RegisterEngineComponents() {
    RegisterPresentationTypes();
    RegisterRenderTypes();
}

}  // namespace Engine
