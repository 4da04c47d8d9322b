#include "game/story/ChoiceCommands.h"

#include "game/core/CLog.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"

namespace Kalvo::Model::Ink {

ChoiceCommandBase::ChoiceCommandBase(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback)
    : InkCommandBase(std::move(taggedText)), _choiceList(std::move(choices)), _callback(std::move(callback)) {
    _lastChoiceListIndex = static_cast<int>(_choiceList.size()) - 1;
    _lastChoiceInkIndex = _choiceList.empty() ? -1 : _choiceList.back().first;
    _timer = InkGrammar::ParseTimer(_tagText);
}

std::string ChoiceCommandBase::ToString() const {
    return InkCommandBase::ToString() + " | choice count: " + std::to_string(_choiceList.size());
}

Engine::Task<> ChoiceCommandBase::ExecuteAsync(Engine::CancellationToken token) { return RunWithoutPresentation(token); }

ChoiceCommand::ChoiceCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback)
    : ChoiceCommandBase(std::move(taggedText), std::move(choices), std::move(callback)),
      _hashPerson(InkGrammar::RequirePerson(_tagText)) {}

ChoiceGestureCommand::ChoiceGestureCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback)
    : ChoiceCommandBase(std::move(taggedText), std::move(choices), std::move(callback)) {
    CLog::Info("gesture " + _tagText.ToString(), "teal");
    std::string value;
    _tagText.Match(Const::Ink::Tags::Gesture, value);
    _gestureType = InkGrammar::ParseGesture(value);
    InkGrammar::CheckGestureChoiceCount(_gestureType, HasTimer(), static_cast<int>(_choiceList.size()));
}

}  // namespace Kalvo::Model::Ink
