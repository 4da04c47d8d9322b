/*
 * Offers a set of items for purchase together. Setup fills the item set and the label, while the
 * button handlers connected in Awake read that set only when pressed, so a later Setup changes
 * what is bought.
 */
#include "game/customization/BuyAllPanel.h"

#include "game/ui/SetupContext.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View::Customization {

using Model::Customization::SHashSelector;

void BuyAllPanel::Awake() {
    if (buyButton)
        _presses.push_back(buyButton->onClick.Connect([this] {
            UISounds::Play("but_switch");
            OnItemsBought(std::vector<SHashSelector>(_premiumItems.begin(), _premiumItems.end()));
            Hide();
        }));
    if (cancelButton)
        _presses.push_back(cancelButton->onClick.Connect([this] {
            UISounds::Play("but_close");
            Hide();
        }));
}

void BuyAllPanel::Setup(const std::any& data) {
    // The pointer form of any_cast gives null unless the stored type is exactly this pair; a pair
    // holding a const char* is refused.
    if (auto* p = std::any_cast<std::pair<std::vector<SHashSelector>, std::string>>(&data)) return Setup(p->first, p->second);
    ThrowUnsupportedContext(data);
}

void BuyAllPanel::Setup(const std::vector<SHashSelector>& items, const std::string& text) {
    _premiumItems = Model::Customization::SHashSelectorsDiff(items);
    if (_label) _label->SetText(text);
}

}  // namespace Kalvo::View::Customization
