#pragma once
// The commands that carry most of the text: a person speaking and the narrator. Their lines are
// checked when the story reaches them; running, they set up the dialog screen's panels and wait
// for the player's tap.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/SHash.h"
#include "game/story/InkCommandBase.h"

namespace Kalvo::Model { class PersonState; }

namespace Kalvo::Model::Ink {

// The panel a line waits on, so that a tap from outside (fast mode, a bot) reaches it while it lives.
class TextPanelSlot {
public:
    void Set(Engine::Component* panel) { _panel = panel; }
    void DoClick() const;

private:
    Engine::Ref<Engine::Component> _panel;
};

class DialogCommand final : public InkCommandBase, public IAutoclick {
public:
    // "Person tagID missing in text {0}" (invalid program) without a person tag.
    explicit DialogCommand(TaggedText taggedText);

    const Utils::SHash& Person() const { return _hashPerson; }
    // The speaker's state while the command runs (nullptr before).
    const std::shared_ptr<PersonState>& State() const { return _state; }

    bool WillPostSaveProgress() const override { return true; }
    bool CanLoadCustomizationScenes() const override { return !_customizationButtonsBlocked; }
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    // Ignored until the command has chosen its panel.
    void DoClick() override { iTextPanel.DoClick(); }

private:
    Utils::SHash _hashPerson;
    TextPanelSlot iTextPanel;
    std::shared_ptr<PersonState> _state;
};

class NarratorCommand final : public InkCommandBase, public IAutoclick {
public:
    explicit NarratorCommand(TaggedText taggedText) : InkCommandBase(std::move(taggedText)) {}

    bool WillPostSaveProgress() const override { return true; }
    bool CanLoadCustomizationScenes() const override { return !_customizationButtonsBlocked; }
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    void DoClick() override { iTextPanel.DoClick(); }

private:
    TextPanelSlot iTextPanel;
};

}  // namespace Kalvo::Model::Ink
