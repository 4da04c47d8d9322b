#pragma once
// Registers the UI framework's scene components and its timeline track type.
namespace Kalvo::View {

void RegisterUiTypes();

}  // namespace Kalvo::View
