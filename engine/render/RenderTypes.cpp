/*
 * Enters the component classes of the 3D view in ComponentRegistry, each under a string equal to
 * its class name, including the virtual camera and the camera brain.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterRenderTypes() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
}

}  // namespace Engine
