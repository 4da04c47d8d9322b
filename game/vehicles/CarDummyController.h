#pragma once
// The place a 3D scene keeps the player's car: the model handed to it becomes its child at its own
// pose, replacing the car it held before.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kalvo::Controller {

class CarDummyController final : public Engine::Component {
public:
    void SetCar(Engine::GameObject& car);
    Engine::GameObject* Car() const { return _car.get(); }

private:
    Engine::Ref<Engine::GameObject> _car;
};

}  // namespace Kalvo::Controller
