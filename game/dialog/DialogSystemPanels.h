#pragma once
// The root of the dialog screen's panels, through which the story's commands reach them: the two
// speech panels (the hero's and everybody else's), narration, titles, the choice panels, the
// person display and the card. On creation it hides them all but the cinematic title, switches
// their common root on and adds the history panel over them.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/dialog/HistoryPanel.h"
#include "game/dialog/ReadingSettingsPanel.h"
#include "game/dialog/InkChoiceGesturePanel.h"
#include "game/dialog/InkChoicePanel.h"
#include "game/dialog/InkDialogPanel.h"
#include "game/dialog/InkEroPanel.h"
#include "game/dialog/InkNaratorPanel.h"
#include "game/dialog/InkTitlePanel.h"
#include "game/dialog/PersonsGroupPanel.h"

namespace Kalvo::View::DialogSystem {

class DialogSystemPanels final : public Engine::Component {
public:
    InkDialogPanel* Dialog1() const { return _dialogPanel1.get(); }
    InkDialogPanel* Dialog2() const { return _dialogPanel2.get(); }
    PersonsGroupPanel* Persons() const { return _personPanel.get(); }
    InkNaratorPanel* Narator() const { return _naratorPanel.get(); }
    InkTitlePanel* Title() const { return _titlePanel.get(); }
    InkTitlePanel* CinematicTitle() const { return _titleCinematicPanel.get(); }
    InkEroPanel* EroCard() const { return _eroCardPanel.get(); }
    InkChoicePanel* Choice() const { return _choicePanel.get(); }
    InkChoicePanel* QTE() const { return _qteChoicePanel.get(); }
    InkChoiceGesturePanel* Gesture() const { return _gesturePanel.get(); }
    // The back-log over the panels, built on creation; the in-game menu opens it with Open().
    HistoryPanel* History() const { return _history.get(); }
    ReadingSettingsPanel* ReadingSettingsSheet() const { return _readingSettings.get(); }

    void Fields(Engine::Visitor& v) override {
        v("_dialogPanel1", _dialogPanel1)("_dialogPanel2", _dialogPanel2)("_personPanel", _personPanel)(
            "_naratorPanel", _naratorPanel)("_titlePanel", _titlePanel)("_titleCinematicPanel", _titleCinematicPanel)(
            "_eroCardPanel", _eroCardPanel)("_choicePanel", _choicePanel)("_qteChoicePanel", _qteChoicePanel)(
            "_gesturePanel", _gesturePanel);
    }

protected:
    void Awake() override;

private:
    void EnableDialogPanelsRoot();

    Engine::Ref<InkDialogPanel> _dialogPanel1, _dialogPanel2;
    Engine::Ref<PersonsGroupPanel> _personPanel;
    Engine::Ref<InkNaratorPanel> _naratorPanel;
    Engine::Ref<InkTitlePanel> _titlePanel, _titleCinematicPanel;
    Engine::Ref<InkEroPanel> _eroCardPanel;
    Engine::Ref<InkChoicePanel> _choicePanel, _qteChoicePanel;
    Engine::Ref<InkChoiceGesturePanel> _gesturePanel;
    Engine::Ref<HistoryPanel> _history;
    Engine::Ref<ReadingSettingsPanel> _readingSettings;
};

}  // namespace Kalvo::View::DialogSystem
