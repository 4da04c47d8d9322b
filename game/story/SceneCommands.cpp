#include "game/story/SceneCommands.h"

#include "game/core/Extenssions.h"
#include "game/story/InkCommandFactory.h"
#include "game/story/InkGrammar.h"

namespace Kalvo::Model::Ink {

LoadSceneCommand::LoadSceneCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), _sceneName(_tagText.text()) {
    Extenssions::ThrowIfEmpty(std::string_view(_sceneName));
    InkCommandFactory::Warmup().scn = _tagText;
}

TimelineCommand::TimelineCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), _timelineID(_tagText.text()) {
    InkCommandFactory::Warmup().tl = _tagText;
}

AnimationCommand::AnimationCommand(TaggedText argumentLine) : InkCommandBase(std::move(argumentLine)) {
    InkCommandFactory::Warmup().anim = _tagText;
}

AudioCommand::AudioCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)),
      _fadeTime(InkGrammar::ParseAudioFade(_tagText)),
      _stopTime(InkGrammar::ParseAudioStop(_tagText)) {}

AdsCommand::AdsCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), _dice(InkGrammar::ParseAdsDice(_tagText.text())) {}

}  // namespace Kalvo::Model::Ink
