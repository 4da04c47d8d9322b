#pragma once
// Registers the localization text components by type name; safe to call more than once.
namespace Kalvo::Localization {

void RegisterLocalizationComponents();

}  // namespace Kalvo::Localization
