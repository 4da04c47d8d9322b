/*
 * Shows the badge only for a positive count; at 0 it hides but the label still updates.
 */
#include "game/customization/CustomizationSubmitButton.h"

#include <string>

namespace Kalvo::View::Customization {

void CustomizationSubmitButton::UpdatePremiumView(int n) {
    if (_premiumView) _premiumView->SetActive(n > 0);
    if (_nrLabel) _nrLabel->SetText(std::to_string(n));
}

}  // namespace Kalvo::View::Customization
