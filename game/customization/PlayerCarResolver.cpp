/*
 * Loads the car asset named by the owner of the profile's car inventory, builds a car from it with
 * the equipped items and hands that to the scene's dummy. Each missing piece, from the tagged root
 * to the finished car, ends the task quietly, while a cancellation noticed after the load throws.
 */
#include "game/customization/PlayerCarResolver.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Manager.h"
#include "game/customization/CarSetup.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"
#include "game/persistence/ProfileManager.h"
#include "game/vehicles/CarDummyController.h"

namespace Kalvo::Model::Customization {

Engine::Task<> PlayerCarResolver::InitAsync(Engine::CancellationToken token) {
    using Managers::Manager;
    if (!Engine::Scenes().FindWithTag(Const::Tags::CarsRoot)) co_return;
    Engine::Ref<Controller::CarDummyController> dummy(
        Manager::ObjectLocator()->Locate<Controller::CarDummyController>(Const::Tags::CarsRoot, false));
    if (!dummy) co_return;
    const Utils::SHash owner = Manager::Profile()->Story().Car().GetOwner();
    if (!owner.IsValid()) co_return;
    auto asset = co_await Manager::AssetLocator()->LoadAsync<DB::CarInfoAsset>(owner.ToString());
    token.ThrowIfCancellationRequested();
    // The dummy is tested a second time because the load can suspend, and the reference may be
    // empty by then.
    if (!asset || !dummy) co_return;
    CarSetup setup(asset);
    setup.Setup(Manager::Profile()->Story().Car().GetEquippedItemAll());
    if (setup.Car()) dummy->SetCar(*setup.Car());
}

}  // namespace Kalvo::Model::Customization
