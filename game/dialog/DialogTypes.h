#pragma once
// Registers the dialog screen's and the persons' scene components by name for scene files.
namespace Kalvo::View::DialogSystem {

void RegisterDialogTypes();

}  // namespace Kalvo::View::DialogSystem
