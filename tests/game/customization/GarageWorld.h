#pragma once
// The garage's test world: the profile and asset managers over the shipped content, the story's
// first tune-up as the visit's filter (wheels, colours, exhausts), the player owning the kestrel
// with its stock parts.
#include "game/customization/CustomizationTypes.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/UILocalizationManager.h"
#include "tests/game/persons/PersonsWorld.h"

namespace KalvoTest {

class GarageWorld : public PersonsWorld {
protected:
    GarageWorld() {
        Kalvo::Model::Customization::RegisterCustomizationTypes();
        Kalvo::RegisterFlowComponents();
        Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash("gf_ep1_tuneup");
        auto& car = Story().Car();
        for (auto [cat, item] : {std::pair{"wheels", "wheels_stock"}, {"colors", "paint_factory"}, {"exhaust", "exhaust_stock"}}) {
            car.AddItem(SHash(cat), SHash(item));
            car.EquipItem(SHash(cat), SHash(item));
        }
        car.SetOwner(SHash("kestrel"));
    }
    ~GarageWorld() override { Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash::None; }

    std::unique_ptr<Kalvo::Managers::ObjectLocator> locator = std::make_unique<Kalvo::Managers::ObjectLocator>();
    // The screen's names of categories and items.
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> localization =
        std::make_unique<Kalvo::Managers::UILocalizationManager>();
};

}  // namespace KalvoTest
