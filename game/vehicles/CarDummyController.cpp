#include "game/vehicles/CarDummyController.h"

#include "engine/scene/GameObject.h"
#include "game/core/TransformExtenssions.h"

namespace Kalvo::Controller {

void CarDummyController::SetCar(Engine::GameObject& car) {
    if (_car && _car.get() != &car) Engine::Destroy(*_car);
    _car = &car;
    Extenssions::Reset(&car.transform(), &transform());
}

}  // namespace Kalvo::Controller
