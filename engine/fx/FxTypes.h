#pragma once
// Registers the effects components (particles, levels of detail, pools, volumes, render settings).
namespace Engine {

void RegisterFxTypes();

}  // namespace Engine
