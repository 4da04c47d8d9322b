#pragma once
// What the customization screens call a category or an item: the interface text of
// "CUST_BUTTON_" or "CUST_ITEM_" + the id in upper case, or, for an id the table lacks, the id
// read as words ("hoodie_grey" -> "Hoodie grey").
#include <string>

#include "game/core/SHash.h"

namespace Kalvo::View::Customization::ItemNames {

std::string Category(const Utils::SHash& category);
std::string Name(const Utils::SHash& item);
// "hoodie_grey" -> "Hoodie grey".
std::string Words(const std::string& id);

}  // namespace Kalvo::View::Customization::ItemNames
