/*
 * Ties the component classes of the dialog screen to the text names by which they are looked up
 * and created. A single call covers the shared UI types as well, so callers need not register
 * those separately.
 */
#include "game/dialog/DialogTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/dialog/GameMenuPanel.h"
#include "game/dialog/GameOnScreenPanel.h"
#include "game/dialog/PersonScreenSlot.h"
#include "game/persons/CameraPersonFocus.h"
#include "game/ui/UiTypes.h"

namespace Kalvo::View::DialogSystem {

// Must run before these components are created by name. CloneInactive depends on the names too: it
// throws for a component whose type has none. HistoryPanel and ReadingSettingsPanel are not in
// this list; DialogSystemPanels builds them in code.
void RegisterDialogTypes() {
    using Engine::ComponentRegistry;
    RegisterUiTypes();
    // The strings are what scene files refer to, so renaming a class must not change its string.
    ComponentRegistry::Register<DialogBubbleUIController>("DialogBubbleUIController");
    ComponentRegistry::Register<InkDialogPanel>("InkDialogPanel");
    ComponentRegistry::Register<InkNaratorPanel>("InkNaratorPanel");
    ComponentRegistry::Register<InkTitlePanel>("InkTitlePanel");
    ComponentRegistry::Register<InkEroPanel>("InkEroPanel");
    ComponentRegistry::Register<PersonPanel>("PersonPanel");
    ComponentRegistry::Register<PersonsGroupPanel>("PersonsGroupPanel");
    ComponentRegistry::Register<PersonScreenSlot>("PersonScreenSlot");
    ComponentRegistry::Register<DialogChoiceItem>("DialogChoiceItem");
    ComponentRegistry::Register<TimerUIPanel>("TimerUIPanel");
    ComponentRegistry::Register<InkChoicePanel>("InkChoicePanel");
    ComponentRegistry::Register<UIChoiceTap>("UIChoiceTap");
    ComponentRegistry::Register<UIChoiceSlider>("UIChoiceSlider");
    ComponentRegistry::Register<UIChoiceSliderBidirectional>("UIChoiceSliderBidirectional");
    ComponentRegistry::Register<InkChoiceGesturePanel>("InkChoiceGesturePanel");
    ComponentRegistry::Register<DialogSystemPanels>("DialogSystemPanels");
    ComponentRegistry::Register<UIButtonSkip>("UIButtonSkip");
    ComponentRegistry::Register<GameOnScreenPanel>("GameOnScreenPanel");
    ComponentRegistry::Register<GameMenuPanel>("GameMenuPanel");
    ComponentRegistry::Register<Controller::CameraPersonFocus>("CameraPersonFocus");
}

}  // namespace Kalvo::View::DialogSystem
