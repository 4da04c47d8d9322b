#pragma once
// The UI demo (kalvo --demo-ui): its scene of panels, popups and overlays, run by the program's
// own frame loop.
namespace Engine { class Scene; }

namespace Kalvo::View {

// Loads the demo scene next to the loaded ones; the scene loader's errors when it cannot.
Engine::Scene& LoadUiDemo();

}  // namespace Kalvo::View
