#pragma once
// Registers the scene components of the game's flow layer (scene loader, environment loaders)
// with the engine's component registry; call once before scenes load. Safe to call again.
namespace Kalvo {

void RegisterFlowComponents();

}  // namespace Kalvo
