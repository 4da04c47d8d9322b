/*
 * Puts the dialog screen into its starting state on waking: panels hidden first, then their shared
 * parent switched on, then the history and reading settings panels built on this object.
 */
#include "game/dialog/DialogSystemPanels.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/dialog/HistoryPanel.h"
#include "game/dialog/ReadingSettingsPanel.h"

namespace Kalvo::View::DialogSystem {

KALVO_REGISTER_COMPONENT(DialogSystemPanels);

void DialogSystemPanels::Awake() {
    IUIPanel* panels[] = {_dialogPanel1.get(), _dialogPanel2.get(), _choicePanel.get(), _personPanel.get(),
                          _naratorPanel.get(), _gesturePanel.get(),  _qteChoicePanel.get(), _titlePanel.get(),
                          _eroCardPanel.get()};
    // A panel left unset in the scene is null here and is skipped.
    for (IUIPanel* panel : panels)
        if (panel) panel->Hide();
    // A choice panel's Hide only takes its timer away; the panel itself waits switched off.
    for (InkChoicePanel* choice : {_choicePanel.get(), _qteChoicePanel.get()})
        if (choice) choice->gameObject().SetActive(false);
    EnableDialogPanelsRoot();
    // History() and ReadingSettingsSheet() have nothing to return until these two lines have run.
    _history = &HistoryPanel::Build(gameObject());
    _readingSettings = &ReadingSettingsPanel::Build(gameObject());
}

void DialogSystemPanels::EnableDialogPanelsRoot() {
    if (!_dialogPanel1) return;
    // The shared parent is reached through the first dialog panel.
    if (Engine::Transform* root = _dialogPanel1->transform().parent()) root->gameObject().SetActive(true);
}

}  // namespace Kalvo::View::DialogSystem
