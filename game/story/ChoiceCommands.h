#pragma once
// The commands of a choice point: the options in the runtime's order, the story host's answer
// callback and the line's timer; an ordinary choice spoken to a person, a gesture and a quick-time
// choice. Their tag errors are raised when the story reaches the choice point.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SHash.h"
#include "game/story/EGesture.h"
#include "game/story/InkCommandBase.h"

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
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

protected:
    ChoiceList _choiceList;
    ChoiceCallback _callback;
    int _lastChoiceListIndex = -1;
    int _lastChoiceInkIndex = -1;
    float _timer = -1.f;
};

class ChoiceCommand final : public ChoiceCommandBase {
public:
    // "Person tagID missing in text {0}" without a person tag.
    ChoiceCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback);

    const Utils::SHash& Person() const { return _hashPerson; }
    bool CanLoadCustomizationScenes() const override { return !_customizationButtonsBlocked; }

private:
    Utils::SHash _hashPerson;
};

class ChoiceGestureCommand final : public ChoiceCommandBase {
public:
    // "unknown gesture type: '…'", "expected {0} coices, got {1}. Gesture type: {2}".
    ChoiceGestureCommand(TaggedText taggedText, ChoiceList choices, ChoiceCallback callback);

    EGesture GestureType() const { return _gestureType; }

private:
    EGesture _gestureType = EGesture::Tap;
};

class ChoiceQTECommand final : public ChoiceCommandBase {
public:
    using ChoiceCommandBase::ChoiceCommandBase;
};

}  // namespace Kalvo::Model::Ink
