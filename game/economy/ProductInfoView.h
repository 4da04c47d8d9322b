#pragma once
// What a store button shows for one product: the store's localized texts and the pack's amounts.
#include <string>

namespace Kalvo::View {

struct ProductInfoView {
    std::string title;
    std::string description;
    std::string realPrice;  // the store's price text
    std::string amount_coins;
    std::string amount_cups;
    std::string percent;  // "<n>%"
};

}  // namespace Kalvo::View
