#pragma once
// Registers the vehicle and street-prop components and the rig fields timelines animate.
namespace Kalvo::Controller {

void RegisterVehicleTypes();

}  // namespace Kalvo::Controller
