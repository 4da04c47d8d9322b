/*
 * Picks the command class for a story line or a choice point and hands it the text and tags. A
 * line with the command prefix is split by the grammar and chosen by its word; other lines and
 * choices are chosen by their tags, and their text passes through Shown() first. The warmup record
 * and the open-card flag are shared by the whole process: constructing a factory resets both,
 * while a loadscene line and a warmup rebuild renew only the record.
 */
#include "game/story/InkCommandFactory.h"

#include "engine/core/Errors.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/story/ConstInk.h"
#include "game/story/DialogCommands.h"
#include "game/story/PersonCommands.h"
#include "game/story/SceneCommands.h"
#include "game/story/TitleCommands.h"
#include "ink/runtime/Choice.h"

namespace Kalvo::Model::Ink {

namespace Cmd = Const::Ink::Command;
namespace Tags = Const::Ink::Tags;

namespace {

// What the player reads, in the pseudo language lengthened as the interface is.
std::string Shown(const std::string& text) {
    // Without a localization manager the text passes unchanged.
    const auto* loc = Managers::Manager::UILocalization();
    return loc && loc->IsPseudo() ? loc->Shown(text) : text;
}

// Tags stay as they are, since they are matched against fixed words.
TaggedText Shown(const TaggedText& line) { return TaggedText(Shown(line.text()), line.tags()); }

}  // namespace

InkCommandFactory::InkCommandFactory() {
    // Both are process-wide, so building a second factory during a run also wipes the stage of the
    // first.
    Warmup() = WarmupInfo{};
    EroCardCommand::IsCardVisible = false;
}

InkCommandFactory::WarmupInfo& InkCommandFactory::Warmup() {
    static WarmupInfo warmup;
    return warmup;
}

bool InkCommandFactory::IsStoryCommand(std::string_view text) { return InkGrammar::IsStoryCommand(text); }

ActionText InkCommandFactory::ProcessActionText(const std::string& text) { return InkGrammar::ProcessActionText(text); }

InkCommandPtr InkCommandFactory::FromTextLine(const TaggedText& taggedText) const {
    // The prefix is tested before the tags: a command line stays a command even when tagged
    // "narrator", and its argument is not lengthened.
    if (IsStoryCommand(taggedText.text())) return FromCommandLine(taggedText);
    // With both tags on a line, narrator wins over title.
    if (taggedText.HasTag(Const::Ink::Identifier::Narrator)) return std::make_shared<NarratorCommand>(Shown(taggedText));
    if (taggedText.HasTag(Tags::Title)) return std::make_shared<InkTitleCommand>(Shown(taggedText));
    // What is left must be a person's line; DialogCommand throws if no person is tagged.
    return std::make_shared<DialogCommand>(Shown(taggedText));
}

InkCommandPtr InkCommandFactory::FromCommandLine(const TaggedText& taggedText) {
    // "> test@cond nohomo" becomes command "test", subcommand "cond" and argument "nohomo". A line
    // that does not fit the pattern throws here.
    ActionText action = ProcessActionText(taggedText.text());
    TaggedText line(std::move(action.argument), taggedText.tags());
    const std::string& word = action.command;
    if (word == Cmd::LoadScene) {
        // A new scene empties the record before its command exists, so nothing of the previous
        // stage is carried over.
        Warmup() = WarmupInfo{};
        return std::make_shared<LoadSceneCommand>(std::move(line));
    }
    if (word == Cmd::Animation) return std::make_shared<AnimationCommand>(std::move(line));
    if (word == Cmd::Timeline) return std::make_shared<TimelineCommand>(std::move(line));
    if (word == Cmd::Minigame) return std::make_shared<MinigameCommand>(std::move(line));
    if (word == Cmd::AudioMusic) return std::make_shared<AudioCommandMusic>(std::move(line));
    if (word == Cmd::AudioAmbient) return std::make_shared<AudioCommandAmbient>(std::move(line));
    if (word == Cmd::AudioSfx) return std::make_shared<AudioCommandSfx>(std::move(line));
    if (word == Cmd::Checkpoint) return std::make_shared<SaveCommand>(std::move(line));
    if (word == Cmd::ShowAd) return std::make_shared<AdsCommand>(std::move(line));
    if (word == Cmd::Outfit) return std::make_shared<PersonOutfitCommand>(std::move(line));
    if (word == Cmd::Wardrobe) return std::make_shared<CustomizationCommand>(ESpecialScenes::Wardrobe, std::move(line));
    if (word == Cmd::Garage) return std::make_shared<CustomizationCommand>(ESpecialScenes::Garage, std::move(line));
    if (word == Cmd::Test) return std::make_shared<TestInkCommand>(std::move(action.subcommand), std::move(line));
    if (word == Cmd::EroCard) return std::make_shared<EroCardCommand>(std::move(line));
    if (word == Cmd::EpisodeEnd) return std::make_shared<EpisodeEndCommand>(std::move(line));
    // Throws for a word outside Cmd::All. A word added to that list needs a branch above as well,
    // or it falls through to the error below.
    InkGrammar::ThrowIfUnknownCommand(word);
    // A word of the grammar that no command takes up.
    throw Engine::InvalidProgramError("command word '" + word + "' builds no command");
}

InkCommandPtr InkCommandFactory::FromChoice(const TaggedText& taggedText,
                                            const std::vector<const ::Ink::Choice*>& choices,
                                            ChoiceCallback makeChoice) const {
    ChoiceList list;
    list.reserve(choices.size());
    // The runtime's own index travels with the text, because the answer must name that index and
    // not the position in this list.
    for (const ::Ink::Choice* c : choices) list.emplace_back(c->index, Shown(c->text));
    // Gesture is tested before the quick-time tag and wins if a line carries both.
    if (taggedText.HasTag(Tags::Gesture))
        return std::make_shared<ChoiceGestureCommand>(Shown(taggedText), std::move(list), std::move(makeChoice));
    if (taggedText.HasTag(Tags::Qte))
        return std::make_shared<ChoiceQTECommand>(Shown(taggedText), std::move(list), std::move(makeChoice));
    return std::make_shared<ChoiceCommand>(Shown(taggedText), std::move(list), std::move(makeChoice));
}

std::vector<InkCommandPtr> InkCommandFactory::BuildWarmupCommands(const WarmupInfo& info) {
    // Copied first: the record handed in may be the current one, which is renewed here.
    const WarmupInfo saved = info;
    Warmup() = WarmupInfo{};
    std::vector<InkCommandPtr> commands;
    // Empty parts give no command: a record with only scn and ero yields the scene and then the
    // card.
    if (!saved.scn.IsEmpty()) commands.push_back(std::make_shared<LoadSceneCommand>(saved.scn));
    if (!saved.tl.IsEmpty()) commands.push_back(std::make_shared<TimelineCommand>(saved.tl));
    if (!saved.anim.IsEmpty()) commands.push_back(std::make_shared<AnimationCommand>(saved.anim));
    if (!saved.ero.IsEmpty()) commands.push_back(std::make_shared<EroCardCommand>(saved.ero));
    return commands;
}

}  // namespace Kalvo::Model::Ink
