#pragma once
// The commands of a choice point: the options in the runtime's order, the story host's answer
// callback and the line's timer; an ordinary choice spoken to a person, a gesture and a quick-time
// choice. Their tag errors are raised when the story reaches the choice point.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SHash.h"
#include "game/story/EGesture.h"
#include "game/story/InkCommandBase.h"
#include "game/ui/IUIPanel.h"

namespace Kalvo::Model::Ink {

// (runtime choice index, choice text)
using ChoiceList = std::vector<std::pair<int, std::string>>;
using ChoiceCallback = std::function<void(int runtimeIndex)>;

class ChoiceCommandBase : public InkCommandBase {
public:
    ChoiceCommandBase(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback);

    const ChoiceList& Choices() const { return _choiceList; }
    bool HasTimer() const { return _timer > 0; }
    float Timer() const { return _timer; }
    // The answer taken when the timer runs out.
    int LastChoiceInkIndex() const { return _lastChoiceInkIndex; }
    // Gives the story the option with this runtime index.
    void Answer(int runtimeIndex) const { _callback(runtimeIndex); }

    bool WillPostSaveProgress() const override { return true; }
    std::string ToString() const override;

protected:
    // With a timer its expiry answers the last option.
    Engine::Task<int> AwaitAnswerAsync(View::IResultTimerPanel<int>& panel, Engine::CancellationToken token) const;

    ChoiceList _choiceList;
    ChoiceCallback _callback;
    int _lastChoiceListIndex = -1;
    int _lastChoiceInkIndex = -1;
    float _timer = -1.f;
};

class ChoiceCommand final : public ChoiceCommandBase {
public:
    // "Person tagID missing in text {0}" without a person tag; "prem and timers can't be mixed".
    ChoiceCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback);

    const Utils::SHash& Person() const { return _hashPerson; }
    bool CanLoadCustomizationScenes() const override { return !_customizationButtonsBlocked; }
    // Shows the addressed person, offers the options (the premium one priced from the catalog)
    // and answers the story; "no choices in ero-card mode" while a card is open.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    Utils::SHash _hashPerson;
    std::optional<std::string> _premItem;
};

class ChoiceGestureCommand final : public ChoiceCommandBase {
public:
    // "unknown gesture type: '…'", "expected {0} coices, got {1}. Gesture type: {2}".
    ChoiceGestureCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback);

    EGesture GestureType() const { return _gestureType; }
    // Shows the gesture panel and answers the option the gesture selects.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    EGesture _gestureType = EGesture::Tap;
};

class ChoiceQTECommand final : public ChoiceCommandBase {
public:
    using ChoiceCommandBase::ChoiceCommandBase;
    // The quick-time panel shows and hides itself.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

}  // namespace Kalvo::Model::Ink
