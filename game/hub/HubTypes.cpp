/*
 * Ties the name of each hub component to its C++ class in the engine's ComponentRegistry. Every
 * registered class needs its header included here, since Register takes the class itself as a
 * template argument. One function does all the registering and keeps no state of its own.
 */
#include "game/hub/HubTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/hub/ExitAppPanel.h"
#include "game/hub/HubAdditionalSettingsPanel.h"
#include "game/hub/HubBgParallax.h"
#include "game/hub/HubMenuPanel.h"
#include "game/hub/HubMenuPopups.h"
#include "game/hub/HubSettingsLanguagePanel.h"
#include "game/hub/HubSettingsPanel.h"
#include "game/hub/UIButtonScaler.h"
#include "game/hub/UIPositionByAspect.h"
#include "game/hub/UIConnectionErrorPanel.h"
#include "game/hub/UIDownloadStatusPanel.h"
#include "game/hub/UIDownloadWarningPopup.h"
#include "game/hub/UIHintsPanel.h"
#include "game/hub/UIHubStorySelectPanel.h"
#include "game/hub/UIRovantaTrailerPanel.h"
#include "game/hub/UISettingsToggleButton.h"
#include "game/hub/UIVersionStringPanel.h"

namespace Kalvo::View {

// Has to run before a scene that uses these names is loaded. The compiler does not compare the
// string with the class, so a misspelt name still builds; a new hub component needs both its
// include and a line here.
void RegisterHubTypes() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<HubMenuPanel>("HubMenuPanel");
    ComponentRegistry::Register<HubMenuPopups>("HubMenuPopups");
    ComponentRegistry::Register<UIHubStorySelectPanel>("UIHubStorySelectPanel");
    ComponentRegistry::Register<HubSettingsPanel>("HubSettingsPanel");
    ComponentRegistry::Register<HubSettingsLanguagePanel>("HubSettingsLanguagePanel");
    ComponentRegistry::Register<HubAdditionalSettingsPanel>("HubAdditionalSettingsPanel");
    ComponentRegistry::Register<UISettingsToggleButton>("UISettingsToggleButton");
    ComponentRegistry::Register<UIVersionStringPanel>("UIVersionStringPanel");
    ComponentRegistry::Register<UIHintsPanel>("UIHintsPanel");
    ComponentRegistry::Register<UIDownloadStatusPanel>("UIDownloadStatusPanel");
    ComponentRegistry::Register<UIDownloadWarningPopup>("UIDownloadWarningPopup");
    ComponentRegistry::Register<UIConnectionErrorPanel>("UIConnectionErrorPanel");
    ComponentRegistry::Register<UIRovantaTrailerPanel>("UIRovantaTrailerPanel");
    // UIButtonScaler and UIPositionByAspect are plain components rather than panels: they change
    // the scale or position of the object they sit on.
    ComponentRegistry::Register<UIButtonScaler>("UIButtonScaler");
    ComponentRegistry::Register<UIPositionByAspect>("UIPositionByAspect");
    ComponentRegistry::Register<HubBgParallax>("HubBgParallax");
    ComponentRegistry::Register<ExitAppPanel>("ExitAppPanel");
}

}  // namespace Kalvo::View
