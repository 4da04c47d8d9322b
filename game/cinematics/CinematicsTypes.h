#pragma once
// Registers the timeline controller components, the loop track and the effect tracks.
namespace Kalvo::Controller {

void RegisterCinematicsTypes();
// The effect tracks (shake, fog, sky, emission, level of detail, particles, screen effects).
void RegisterEffectTracks();

}  // namespace Kalvo::Controller
