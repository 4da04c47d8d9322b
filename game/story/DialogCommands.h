#pragma once
// The commands that carry most of the text: a person speaking and the narrator. Their lines are
// checked when the story reaches them; the panels that show them are set up by the dialog views.
#include <string>

#include "game/core/SHash.h"
#include "game/story/InkCommandBase.h"

namespace Kalvo::Model::Ink {

class DialogCommand final : public InkCommandBase, public IAutoclick {
public:
    // "Person tagID missing in text {0}" (invalid program) without a person tag.
    explicit DialogCommand(TaggedText taggedText);

    const Utils::SHash& Person() const { return _hashPerson; }

    bool WillPostSaveProgress() const override { return true; }
    bool CanLoadCustomizationScenes() const override { return !_customizationButtonsBlocked; }
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    // No panel is chosen before the command runs: nothing to pass the tap to.
    void DoClick() override {}

private:
    Utils::SHash _hashPerson;
};

class NarratorCommand final : public InkCommandBase, public IAutoclick {
public:
    explicit NarratorCommand(TaggedText taggedText) : InkCommandBase(std::move(taggedText)) {}

    bool WillPostSaveProgress() const override { return true; }
    bool CanLoadCustomizationScenes() const override { return !_customizationButtonsBlocked; }
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    void DoClick() override {}
};

}  // namespace Kalvo::Model::Ink
