/*
 * Routes an item lookup to the customization group whose own id equals the category, and labels
 * the groups once the car is loaded. The category ids come from the asset's data, not from the
 * code, so if two groups shared an id the first one tested would answer.
 */
#include "game/economy/CarInfoAsset.h"

#include "engine/core/Errors.h"

namespace Kalvo::Model::DB {

const Customization::CustomizationItem& CarInfoAsset::GetItem(const Utils::SHash& category, const Utils::SHash& itemId) const {
    if (wheels.Hash() == category) return wheels.GetItem(itemId);
    if (exhaust.Hash() == category) return exhaust.GetItem(itemId);
    if (colors.Hash() == category) return colors.GetItem(itemId);
    if (lowering.Hash() == category) return lowering.GetItem(itemId);
    if (performance.Hash() == category) return performance.GetItem(itemId);
    throw Engine::InvalidProgramError("Group: " + category.ToString() + " Item: " + itemId.ToString());
}

void CarInfoAsset::OnAfterLoad() {
    // The id "kestrel" gives "kestrel/wheels"; a car without a valid id gives "car/wheels".
    const std::string car = Hash().IsValid() ? Hash().ToString() : std::string("car");
    wheels.name = car + "/wheels";
    exhaust.name = car + "/exhaust";
    colors.name = car + "/colors";
    lowering.name = car + "/lowering";
    performance.name = car + "/performance";
}

}  // namespace Kalvo::Model::DB
