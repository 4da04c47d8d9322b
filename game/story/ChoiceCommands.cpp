/*
 * Runs the story's choice points: a command fills its panel with the choices, waits for one answer
 * and passes it to Answer. The constructors read the timer, person, premium item and gesture from
 * the tags, so ExecuteAsync starts with these known. The commands share the choice list and the
 * wait in AwaitAnswerAsync, which picks the timed or the untimed form.
 */
#include "game/story/ChoiceCommands.h"

#include "engine/core/Errors.h"
#include "engine/scene/Ref.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/dialog/DialogSystemPanels.h"
#include "game/economy/PriceProvider.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/Tags.h"
#include "game/persons/CameraPersonFocus.h"
#include "game/persons/PersonManager.h"
#include "game/story/ConstInk.h"
#include "game/story/StoryPanels.h"
#include "game/story/InkGrammar.h"
#include "game/story/PersonCommands.h"

namespace Kalvo::Model::Ink {

ChoiceCommandBase::ChoiceCommandBase(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback)
    : InkCommandBase(std::move(taggedText)), _choiceList(std::move(choices)), _callback(std::move(callback)) {
    // Reads the members, since the parameters have been moved from. The two values differ in kind:
    // for choices with the Ink indices 0, 2 and 5, the list index is 2 and the Ink index is 5. An
    // empty list gives -1 for both.
    _lastChoiceListIndex = static_cast<int>(_choiceList.size()) - 1;
    _lastChoiceInkIndex = _choiceList.empty() ? -1 : _choiceList.back().first;
    _timer = InkGrammar::ParseTimer(_tagText);
}

std::string ChoiceCommandBase::ToString() const {
    return InkCommandBase::ToString() + " | choice count: " + std::to_string(_choiceList.size());
}

namespace {

using Managers::Manager;
using View::DialogSystem::DialogSystemPanels;
using View::DialogSystem::InkChoicePanel;

// Turns a missing panel into an error that names it, so callers can go on with a reference.
InkChoicePanel& RequiredPanel(InkChoicePanel* panel, const char* name) {
    if (!panel) throw Engine::InvalidProgramError(std::string("the dialog panels have no ") + name + " panel");
    return *panel;
}

}  // namespace

Engine::Task<int> ChoiceCommandBase::AwaitAnswerAsync(View::IResultTimerPanel<int>& panel,
                                                     Engine::CancellationToken token) const {
    // The timed wait is given an Ink index, not a list position, so it is in the same numbering as
    // the choices' own first values.
    if (HasTimer()) return panel.GetResultWithTimerAsync(_timer, _lastChoiceInkIndex, token);
    return panel.GetResultAsync(token);
}

Engine::Task<> ChoiceQTECommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    InkChoicePanel& qte = RequiredPanel(StoryPanels().QTE(), "QTE");
    // A QTE has no premium item, so its price is fixed at 0.
    qte.Setup(InkChoicePanel::Context(_choiceList, 0));
    const int answer = co_await AwaitAnswerAsync(qte, token);
    Answer(answer);
}

// The base is built first, so _tagText and _timer are ready for the parsers here. The taggedText
// parameter has been moved from by then and must not be read.
ChoiceCommand::ChoiceCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback)
    : ChoiceCommandBase(std::move(taggedText), std::move(choices), std::move(callback)),
      _hashPerson(InkGrammar::RequirePerson(_tagText)),
      _premItem(InkGrammar::ParsePremium(_tagText, _timer)) {}

Engine::Task<> ChoiceCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Refused before anything is fetched or shown.
    if (EroCardCommand::IsCardVisible) throw Engine::InvalidOperationError("no choices in ero-card mode");
    Managers::PersonManager& persons = *Manager::Person();
    // A person without a state needs the artwork first, or GetSharedState would throw.
    if (!persons.IsCached(_hashPerson)) co_await persons.FetchAsync(_hashPerson, token);
    std::shared_ptr<PersonState> state = persons.GetSharedState(_hashPerson);
    const std::string emotion = InkGrammar::RequireEmotion(_tagText);
    // Without an emotion the face layer is set to None, so the face of an earlier line does not
    // stay.
    state->ChangeState(Utils::SHash::Face, emotion.empty() ? Utils::SHash::None : Utils::SHash(emotion));

    DialogSystemPanels& root = StoryPanels();
    // Only a check: a missing panel fails here, before the person is shown. The reference is not
    // kept, because the price load below may outlast the panel.
    RequiredPanel(root.Choice(), "Choice");
    // Both flags are written every time, so a look left by an earlier line is cleared when its tag
    // is absent.
    state->IsDark = _tagText.HasTag(Const::Ink::Tags::DarkBody);
    state->IsMasked = _tagText.HasTag(Const::Ink::Tags::Bust);
    Engine::Ref<View::DialogSystem::PersonsGroupPanel> display(root.Persons());
    display->Show();
    display->Setup(state);
    using Direction = Controller::CameraPersonFocus::EDirection;
    // The main character turns the camera left, anyone else right; it goes back to the centre
    // after the answer.
    Controller::CameraPersonFocus::LookIfPresent(Managers::PersonManager::IsMainCharacter(_hashPerson) ? Direction::Left
                                                                                                       : Direction::Right);

    int price = 0;
    // Without a premium item the price stays 0 and the price table is not loaded.
    if (_premItem) {
        std::shared_ptr<DB::PriceProvider> prices = co_await Manager::AssetLocator()->LoadAsync<DB::PriceProvider>();
        price = prices->GetPrice(Utils::SHash(*_premItem));
    }
    // Looked up afresh: the screen may have changed while the prices loaded.
    InkChoicePanel& choice = RequiredPanel(StoryPanels().Choice(), "Choice");
    choice.Setup(InkChoicePanel::Context(_choiceList, price));
    const int answer = co_await AwaitAnswerAsync(choice, token);
    // The panel may have been destroyed during the wait, so the reference is tested before use.
    if (display) display->Hide();
    Answer(answer);
    Controller::CameraPersonFocus::LookIfPresent(Direction::Center);
}

ChoiceGestureCommand::ChoiceGestureCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback)
    : ChoiceCommandBase(std::move(taggedText), std::move(choices), std::move(callback)) {
    CLog::Info("gesture " + _tagText.ToString(), "teal");
    std::string value;
    _tagText.Match(Const::Ink::Tags::Gesture, value);
    _gestureType = InkGrammar::ParseGesture(value);
    // Needs the timer, which the base has parsed by now. A gesture with an unfitting number of
    // choices fails here, before its panel is shown.
    InkGrammar::CheckGestureChoiceCount(_gestureType, HasTimer(), static_cast<int>(_choiceList.size()));
}

Engine::Task<> ChoiceGestureCommand::ExecuteAsync(Engine::CancellationToken token) {
    View::DialogSystem::InkChoiceGesturePanel* gesture = StoryPanels().Gesture();
    if (!gesture) throw Engine::InvalidProgramError("the dialog panels have no Gesture panel");
    // Held as a Ref because the wait below may outlast the panel; it is tested again before
    // hiding.
    Engine::Ref<View::DialogSystem::InkChoiceGesturePanel> panel(gesture);
    panel->Setup(View::DialogSystem::InkChoiceGesturePanel::Context(_gestureType, _choiceList));
    panel->Show();
    const int answer = co_await AwaitAnswerAsync(*panel, token);
    if (panel) panel->Hide();
    Answer(answer);
}

}  // namespace Kalvo::Model::Ink
