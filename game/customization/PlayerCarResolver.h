#pragma once
// Puts the player's customized car into the loaded 3D scene: a fresh model of the car inventory's
// car with its equipped items, handed to the scene's car dummy (under the root tagged "CarsRoot").
// A scene without a dummy, or a player without a car, is left as it is.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace Kalvo::Model::Customization {

class PlayerCarResolver {
public:
    static Engine::Task<> InitAsync(Engine::CancellationToken token = {});
};

}  // namespace Kalvo::Model::Customization
