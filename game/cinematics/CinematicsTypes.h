#pragma once
// Registers the timeline controller components and the loop track type.
namespace Kalvo::Controller {

void RegisterCinematicsTypes();

}  // namespace Kalvo::Controller
