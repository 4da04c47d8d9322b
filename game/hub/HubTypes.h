#pragma once
// Makes the hub screens' components known to the scene loader.
namespace Kalvo::View {

void RegisterHubTypes();

}  // namespace Kalvo::View
