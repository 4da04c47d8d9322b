#pragma once
// Registers the economy's scene components (balance panels, cup timer, advert button).
namespace Kalvo::View {

void RegisterEconomyTypes();

}  // namespace Kalvo::View
