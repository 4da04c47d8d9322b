/*
 * Keeps the tagged line of a command and forms its log text, naming the actual derived class.
 */
#include "game/story/InkCommandBase.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "game/story/ConstInk.h"

namespace Kalvo::Model::Ink {

// The flag reads _tagText, so _tagText must stay declared before it; the parameter is already
// moved from.
InkCommandBase::InkCommandBase(TaggedText tagText)
    : _tagText(std::move(tagText)), _customizationButtonsBlocked(_tagText.HasTag(Const::Ink::Tags::NoCust)) {}

std::string InkCommandBase::ToString() const {
    std::string tags;
    for (std::size_t i = 0; i < _tagText.tags().size(); ++i) {
        if (i) tags += ", ";
        tags += _tagText.tags()[i];
    }
    return "INKCOM '" + Engine::ShortTypeName(typeid(*this)) + "' | text: [" + _tagText.text() + "] tags: (" + tags + ")";
}

}  // namespace Kalvo::Model::Ink
