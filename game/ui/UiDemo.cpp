/*
 * Registers the UI types before the load, so the scene can name them.
 */
#include "game/ui/UiDemo.h"

#include "engine/scene/SceneManager.h"
#include "game/ui/UiTypes.h"

namespace Kalvo::View {

Engine::Scene& LoadUiDemo() {
    RegisterUiTypes();
    return Engine::Scenes().LoadAdditive("Scenes/DemoUI.scene");
}

}  // namespace Kalvo::View
