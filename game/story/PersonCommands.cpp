#include "game/story/PersonCommands.h"

#include "game/core/Extenssions.h"
#include "game/story/InkCommandFactory.h"
#include "game/story/InkGrammar.h"

namespace Kalvo::Model::Ink {

PersonOutfitCommand::PersonOutfitCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)),
      _hashPerson(InkGrammar::RequirePerson(_tagText)),
      _hashOutfit(_tagText.text()) {}

CustomizationCommand::CustomizationCommand(ESpecialScenes type, TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), sceneType(type), hashFilter(_tagText.text()) {}

TestInkCommand::TestInkCommand(std::optional<std::string> subcommand, TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)) {
    InkGrammar::CheckTestSubcommand(subcommand, _tagText);
    _subcommand = *subcommand;
    Extenssions::ThrowIfEmpty(std::string_view(_tagText.text()));
    if (_subcommand == "cond") InkGrammar::CheckTestCondition(_tagText.text());
}

EroCardCommand::EroCardCommand(TaggedText argumentLine) : InkCommandBase(std::move(argumentLine)) {
    const EroCardArgs args = InkGrammar::ParseEroCard(_tagText);
    IsCardVisible = args.begin;
    _cardID = args.cardID;
    InkCommandFactory::Warmup().ero = args.begin ? _tagText : TaggedText::Empty();
}

}  // namespace Kalvo::Model::Ink
