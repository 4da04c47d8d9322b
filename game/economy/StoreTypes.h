#pragma once
// Makes the store scene's component types known to the scene loader.
namespace Kalvo::View {

void RegisterStoreTypes();

}  // namespace Kalvo::View
