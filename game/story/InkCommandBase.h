#pragma once
// Base of the story commands: the line they were built from (for command lines, the argument with
// the line's tags), the "nocust" flag and the log form "INKCOM '<class>' | text: [...] tags: (...)".
#include <memory>
#include <string>

#include "game/story/IInkCommand.h"
#include "game/story/TaggedText.h"

namespace Kalvo::Model::Ink {

class InkCommandBase : public IInkCommand {
public:
    explicit InkCommandBase(TaggedText tagText);

    const TaggedText& TagText() const { return _tagText; }

    virtual std::string ToString() const;
    bool WillPostSaveProgress() const override { return false; }
    bool CanLoadCustomizationScenes() const override { return false; }
    bool CanBeSkipped() const override { return false; }

protected:
    TaggedText _tagText;
    bool _customizationButtonsBlocked = false;
};

using InkCommandPtr = std::shared_ptr<IInkCommand>;

}  // namespace Kalvo::Model::Ink
