#pragma once
// What the customization screens call a category, an item or a car: the interface text of
// "CUST_BUTTON_", "CUST_ITEM_" or "CAR_NAME_" + the id in upper case, or, for an id the table
// lacks, the id read as words ("hoodie_grey" -> "Hoodie grey").
#include <string>

#include "game/core/SHash.h"

namespace Kalvo::View::Customization::ItemNames {

std::string Category(const Utils::SHash& category);
std::string Name(const Utils::SHash& item);
std::string Car(const Utils::SHash& car);
// "hoodie_grey" -> "Hoodie grey".
std::string Words(const std::string& id);

}  // namespace Kalvo::View::Customization::ItemNames
