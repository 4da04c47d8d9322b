#pragma once
// Points the engine's asset catalog at the built-in content folder, with the configuration's
// active content address (ApplicationConfig::activeCDN) as the base address of remote bundles.
// Call once at start-up, before the first catalog load. An empty address keeps all content local;
// an address that is not http:// or https:// is an ArgumentError. A content folder without its
// catalog file is an InvalidProgramError naming the missing file.
namespace Kalvo::Managers {

void ConfigureContentCatalog();

}  // namespace Kalvo::Managers
