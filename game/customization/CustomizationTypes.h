#pragma once
// Registers the component types of car customization and the garage (customizers, the scenery
// colour changer, the garage manager and its camera, the car dummy that holds the player's car).
namespace Kalvo::Model::Customization {

void RegisterCustomizationTypes();

}  // namespace Kalvo::Model::Customization
