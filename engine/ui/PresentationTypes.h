#pragma once
// Registers the component types of the UI toolkit, the animator and the timeline player, the
// built-in track types.
namespace Engine {

void RegisterPresentationTypes();

}  // namespace Engine
