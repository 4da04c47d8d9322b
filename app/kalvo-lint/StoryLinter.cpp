/*
 * Checks the lines of a compiled story against the game's own tag and command grammar and against
 * the installed content, and gathers the problems as findings. Run takes the lines in list order
 * and sends each one to the choice, command or dialog checks. Commands leave state behind for
 * later lines: the loaded scene, the selected timeline and whether an ero-card is shown. A check
 * reports in two ways: it adds a finding and goes on, or a grammar helper throws and Run turns
 * that into the line's error.
 */
#include "StoryLinter.h"
#include "TextRules.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"

namespace KalvoLint {

using Kalvo::Model::Ink::InkGrammar;
using Kalvo::Model::Ink::TaggedText;
namespace InkConst = Kalvo::Const::Ink;

namespace {
// Takes a string_view, so the constant lists can be searched without building a string for each
// element.
template <class List>
bool Contains(const List& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

std::vector<Finding> StoryLinter::Run() {
    // These problems belong to the content as a whole, so they carry -1 instead of a line index.
    for (const auto& problem : _content.problems) Warn(-1, problem);
    for (long i = 0; i < static_cast<long>(_story.lines.size()); ++i) {
        // Each line has its own try: a throw skips the rest of that line's checks and any state it
        // would have set, but findings already added stay and the next line is still checked.
        try {
            CheckLine(i);
        } catch (const Engine::Error& e) {
            Error(i, e.what());
        }
    }
    // Moves the findings out, so a linter is meant for one run.
    return std::move(_findings);
}

void StoryLinter::Error(long index, std::string message, std::string note) {
    _findings.push_back({Severity::Error, index, std::move(message), std::move(note)});
}

void StoryLinter::Warn(long index, std::string message, std::string note) {
    _findings.push_back({Severity::Warning, index, std::move(message), std::move(note)});
}

void StoryLinter::CheckLine(long index) {
    const StoryLine& line = _story.lines[index];
    const TaggedText tagged(line.text, line.tags);  // malformed tags fail here, as in the game
    // Runs before the test for empty text, so unknown tags are reported even on a line the game
    // skips.
    CheckTags(index);
    if (tagged.text().empty()) {
        Warn(index, "line has tags but no text: the game skips it and its tags");
        return;
    }
    // The choice test must come first: a line followed by choices is shown as their question even
    // when it reads like a command. Narrator and title lines need no person or emotion, so they
    // skip the dialog checks.
    if (line.choiceCount > 0) {
        CheckChoice(index);
    } else if (InkGrammar::IsStoryCommand(tagged.text())) {
        CheckCommand(index);
    } else if (!tagged.HasTag(InkConst::Identifier::Narrator) && !tagged.HasTag(InkConst::Tags::Title)) {
        CheckDialog(index);
    }
}

void StoryLinter::CheckTags(long index) {
    // Only the key of a tag is compared; its value is left to the check that uses the tag.
    for (const auto& raw : _story.lines[index].tags) {
        const std::string key = TaggedText::ParseTag(raw).first;
        if (Contains(InkConst::Tags::All, key) || Contains(InkConst::Tags::Emotions, key) || Contains(InkConst::Tags::Persons, key) ||
            key == InkConst::Identifier::Normal || key == InkConst::Identifier::Narrator)
            continue;
        Warn(index, "unknown tag '" + key + "': the game ignores it");
    }
}

void StoryLinter::CheckChoice(long index) {
    const StoryLine& line = _story.lines[index];
    const TaggedText tagged(line.text, line.tags);
    if (InkGrammar::IsStoryCommand(tagged.text()))
        Warn(index, "a command line right before a choice point is shown as the question and never runs");
    // Parsed before the branches because both the expected gesture count and the premium item
    // depend on it; any value above zero counts as a timed choice.
    const float timer = InkGrammar::ParseTimer(tagged);
    std::string gesture;
    // Gesture choices, and QTE choices below, return early, so they are not asked for a person or
    // an emotion. With conditional options the count found here says nothing certain, so it is a
    // warning and not a comparison.
    if (tagged.Match(InkConst::Tags::Gesture, gesture)) {
        const auto kind = InkGrammar::ParseGesture(gesture);
        if (line.conditionalChoices)
            Warn(index, "the gesture's options depend on conditions: their count (" +
                            std::to_string(InkGrammar::ExpectedGestureChoices(kind, timer > 0)) +
                            " expected) is only known while playing");
        else
            InkGrammar::CheckGestureChoiceCount(kind, timer > 0, line.choiceCount);
        return;
    }
    if (tagged.HasTag(InkConst::Tags::Qte)) return;
    const std::string person = InkGrammar::RequirePerson(tagged);
    // Added as a finding and not thrown, so the person, emotion and price of the same line are
    // still checked.
    if (_cardVisible) Error(index, "no choices in ero-card mode");
    const std::string emotion = InkGrammar::RequireEmotion(tagged);
    CheckPersonLook(index, person, "emotion", emotion);
    // The order keeps it to one finding per item: no price table, then no price in it, then a
    // price of zero or less. A price of 0 gives the warning, a price of 5 nothing.
    if (auto item = InkGrammar::ParsePremium(tagged, timer)) {
        if (!_content.HasPrices())
            Error(index, "No catalog entry for address 'story/prices'");
        else if (!_content.Price(*item))
            Error(index, "no price for the premium item '" + *item + "'", "story/prices");
        else if (*_content.Price(*item) <= 0)
            Warn(index, "the premium item '" + *item + "' costs nothing: the choice is shown without a premium option");
    }
}

void StoryLinter::CheckDialog(long index) {
    const StoryLine& line = _story.lines[index];
    const TaggedText tagged(line.text, line.tags);
    const std::string person = InkGrammar::RequirePerson(tagged);
    const std::string emotion = InkGrammar::RequireEmotion(tagged);
    std::string bust;
    // The bust icon is parsed just for its errors, and only while no ero-card is shown.
    if (!_cardVisible && tagged.Match(InkConst::Tags::Bust, bust)) InkGrammar::ParseBustIcon(bust);
    CheckPersonLook(index, person, "emotion", emotion);
    std::string name;
    // Nothing to look up when the line names the speaker or there is no text table; a person
    // without assets was already reported by CheckPersonLook.
    if (tagged.Match(InkConst::Tags::Name, name) || !_content.HasTextTable() || _content.PersonAssets(person).empty()) return;
    // The caption shows the person's name from the interface texts unless the line names them.
    std::string key = "PERSON_NAME_" + person;
    // The person "guard" gives the key "PERSON_NAME_GUARD". The cast to unsigned char is needed
    // because toupper is undefined for negative values.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!_content.HasTextKey(key))
        Error(index, "can't find key with id " + key + ": the caption shows no name", _content.TextTable());
}

void StoryLinter::CheckPersonLook(long index, const std::string& person, const std::string& group,
                                  const std::string& sprite) {
    const auto assets = _content.PersonAssets(person);
    if (assets.empty()) {
        Error(index, "No catalog entry for address 'persons/" + person + "'");
        return;
    }
    // An empty sprite name asks only whether the person exists; CheckCommand uses this for an
    // outfit that takes the clothes off the check.
    if (sprite.empty()) return;
    // Every asset of the person must have the sprite: with two assets and the sprite in one of
    // them, there is one error, naming the other.
    for (const PersonSprites* asset : assets) {
        auto g = asset->groups.find(group);
        if (g == asset->groups.end() || !g->second.contains(sprite))
            Error(index, "can't find the sprite with id '" + sprite + "' in group '" + group + "'", asset->address);
    }
}

void StoryLinter::CheckVariable(long index, const char* name) {
    if (!_story.variables.contains(name))
        Error(index, std::string("the story declares no variable '") + name + "' (VAR " + name + ")");
}

// Reports without throwing, so a load command still changes the current scene when its address is
// wrong.
void StoryLinter::CheckScene(long index, const std::string& key) {
    if (!_content.HasAddress(key))
        Error(index, "No catalog entry for address '" + key + "'");
    else if (!_content.IsScene(key))
        Error(index, "catalog entry '" + key + "' is not a scene");
}

void StoryLinter::CheckStage(long index, const std::string& word, const std::string& argument) {
    const SceneInfo* scene = _scene.empty() ? nullptr : _content.Scene(_scene);
    if (!scene) return;  // no scene loaded yet, or one already reported
    const std::string tag = word == InkConst::Command::Minigame ? "Minigame" : "TimelineController";
    // Without the tagged root object the command has nothing to act on, so names are not looked up
    // and the selected timeline stays as it was.
    if (!scene->rootTags.contains(tag)) {
        Error(index, "object locator did not found active objects with tag '" + tag + "'", "scene " + _scene);
        return;
    }
    if (word == InkConst::Command::Timeline) {
        if (!scene->timelines.contains(argument)) {
            std::string names;
            for (const auto& [name, sections] : scene->timelines) names += (names.empty() ? "" : ", ") + name;
            Error(index, "found not timeline with id '" + argument + "'. Avalable timelines are: '" + names +
                             "'. Scene: '" + _scene + "'");
        }
        // Stored even when the scene lacks it: a later animation then finds no such timeline and
        // stays silent, so one wrong name is not reported again for each section.
        _timeline = argument;
    } else if (word == InkConst::Command::Animation) {
        // An animation names a section of the timeline selected by an earlier line, and loading a
        // scene clears that selection.
        if (_timeline.empty()) {
            Error(index, "no timeline selected in scene '" + _scene + "' before the animation '" + argument + "'");
            return;
        }
        auto timeline = scene->timelines.find(_timeline);
        if (timeline != scene->timelines.end() && !timeline->second.contains(argument))
            Error(index, "section '" + argument + "' not found", "timeline " + _timeline);
    }
}

// Two steps: the name must exist among the story sounds, and, for a clip being played with a known
// scene loaded, in that scene's list too. An unknown name returns early and gives one finding.
void StoryLinter::CheckClip(long index, const std::string& clip, const char* channel, bool playing) {
    if (clip == "*") return;
    if (!_content.HasClip(clip)) {
        Warn(index, "no story sound named '" + clip + "': the game logs it and plays nothing", "Resources/Audio/Story");
        return;
    }
    // A clip is played from the loaded scene's own list; stopping one goes by name only.
    const SceneInfo* scene = _scene.empty() ? nullptr : _content.Scene(_scene);
    if (!playing || !scene) return;
    if (!scene->rootTags.contains("SoundProvider"))
        Warn(index, "No sound provider found in scenes", "scene " + _scene);
    else if (!scene->clips.contains(clip))
        Warn(index, "[SceneAudioClipProvider] clip not found! name '" + clip + "' chanel '" + channel + "' scene '" +
                        _scene + "'");
}

void StoryLinter::CheckCommand(long index) {
    const StoryLine& line = _story.lines[index];
    const TaggedText tagged(line.text, line.tags);
    const auto action = InkGrammar::ProcessActionText(tagged.text());
    // Throws for an unknown word, so the chain below needs no final else.
    InkGrammar::ThrowIfUnknownCommand(action.command);
    // The argument keeps the line's tags, so the grammar helpers can read fades, persons and other
    // options from it.
    const TaggedText arg(action.argument, line.tags);
    const std::string& word = action.command;
    if (line.dynamic) Warn(index, "the command's text is computed while playing; it was checked as written");
    namespace C = InkConst::Command;
    if (word == C::LoadScene) {
        CheckScene(index, arg.text());
        CheckVariable(index, "episodename");
        // Set after the checks and whether or not they passed. If the scene is unknown, CheckStage
        // finds no data for it and does not report it a second time.
        _scene = arg.text();
        _timeline.clear();
    } else if (word == C::Timeline || word == C::Animation || word == C::Minigame) {
        CheckStage(index, word, arg.text());
    } else if (word == C::AudioMusic || word == C::AudioAmbient || word == C::AudioSfx) {
        InkGrammar::ParseAudioFade(arg);
        const float stop = InkGrammar::ParseAudioStop(arg);
        const char* channel = word == C::AudioMusic ? "Music" : word == C::AudioAmbient ? "Ambient" : "SFX";
        // A negative stop value means the line does not stop the channel. With a stop of 0, music
        // skips the clip check, ambient has only its name checked, and a sound effect still counts
        // as played.
        const bool playing = word == C::AudioSfx || stop < 0;
        if (!(word == C::AudioMusic && stop >= 0)) CheckClip(index, arg.text(), channel, playing);
    } else if (word == C::ShowAd) {
        InkGrammar::ParseAdsDice(arg.text());
    } else if (word == C::Outfit) {
        const std::string person = InkGrammar::RequirePerson(arg);
        const std::string outfit = arg.text();
        // The null outfit is passed as an empty sprite, so only the person is checked.
        CheckPersonLook(index, person, std::string(InkConst::Identifier::Clothes), outfit == InkConst::Identifier::Null ? "" : outfit);
    } else if (word == C::Wardrobe || word == C::Garage) {
        const std::string filter = Trim(arg.text());
        if (filter.empty()) throw Engine::ArgumentError("is empty");
        if (!_content.HasFilters())
            Error(index, "No catalog entry for address 'story/viewfilters'");
        else if (!_content.HasFilter(filter))
            Error(index, "no filter with id " + filter);
    } else if (word == C::Test) {
        // Must come before the subcommand is dereferenced below, since a command can be written
        // without one.
        InkGrammar::CheckTestSubcommand(action.subcommand, arg);
        const std::string id = Trim(arg.text());
        if (*action.subcommand == "cond") InkGrammar::CheckTestCondition(id);
        // These two subcommands need the variable _testS to be declared; the others need _testB.
        const bool text = *action.subcommand == "getprs" || *action.subcommand == "getcar";
        CheckVariable(index, text ? "_testS" : "_testB");
    } else if (word == C::EroCard) {
        const auto card = InkGrammar::ParseEroCard(arg);
        // Only the beginning of a card needs an ID and a scene. An empty ID throws before the flag
        // changes, so the lines after it are checked as if no card were shown.
        if (card.begin) {
            if (card.cardID.empty()) throw Engine::InvalidProgramError("the string is empty");
            CheckScene(index, card.cardID);
        }
        _cardVisible = card.begin;
    } else if (word == C::EpisodeEnd) {
        // Called for its errors alone; the variables and popup texts are checked whatever the
        // argument says, as long as it parses.
        InkGrammar::ParseEpisodeEnd(arg.text());
        CheckVariable(index, "storyname");
        CheckVariable(index, "reputation");
        // The end-of-episode popup's texts, the first end's (with the reward) and a replay's.
        for (const char* key : {"EPISODE_END_P_UP_TEXT", "EPISODE_END_P_UP_TEXT_WITHREWARD"})
            if (_content.HasTextTable() && !_content.HasTextKey(key))
                Error(index, std::string("can't find key with id ") + key + ": the end-of-episode popup shows no text",
                      _content.TextTable());
    }
}

}  // namespace KalvoLint
