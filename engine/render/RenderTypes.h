#pragma once
// Registers the component types of the 3D view (camera, light, mesh renderer).
namespace Engine {

void RegisterRenderTypes();

}  // namespace Engine
