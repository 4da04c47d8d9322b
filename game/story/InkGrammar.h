#pragma once
// The grammar of story lines and tags: command lines, the arguments of each command word and the
// tag values the commands read, each check with the message the game raises for it. The command
// factory and the commands use these; kalvo-lint runs them without playing the story.
#include <optional>
#include <string>
#include <string_view>

#include "game/story/EGesture.h"
#include "game/persistence/EPersonBustIcon.h"
#include "game/story/TaggedText.h"

namespace Kalvo::Model::Ink {

// A command line split into its word, the subcommand after "@" (if any) and the argument text.
struct ActionText {
    std::string command;
    std::optional<std::string> subcommand;
    std::string argument;
};

struct EpisodeEndArgs {
    int episode = 0;
    int season = 0;
    bool canContinue = false;
};

// A card line: "begin:<card id>" opens the card, "end" closes it.
struct EroCardArgs {
    bool begin = false;
    std::string cardID;
};

class InkGrammar {
public:
    static bool IsStoryCommand(std::string_view text);
    // "Ink command '…' did not math the regex" when the line does not match the command pattern.
    static ActionText ProcessActionText(const std::string& text);
    static bool IsCommandWord(std::string_view word);
    // "unexpected command type '…'".
    static void ThrowIfUnknownCommand(std::string_view word);

    // The speaking or addressed person: the first person tag of the line (person list order).
    static std::optional<std::string> FindPerson(const TaggedText& line);
    // "Person tagID missing in text {0}" (invalid program).
    static std::string RequirePerson(const TaggedText& line);
    // The emotion tag (emotion list order), "" for "normal"; "Person emotionsID missing in text {0}".
    static std::string RequireEmotion(const TaggedText& line);
    // Value of "bust": ""/"call"/"chat"; "unexpected bust icon: …".
    static EPersonBustIcon ParseBustIcon(const std::string& value);

    // Seconds of "timer", −1 without the tag; "timer tag is specified w/o value",
    // "timer tag value invalid parse to float: '…'".
    static float ParseTimer(const TaggedText& line);
    // "unknown gesture type: '…'".
    static EGesture ParseGesture(const std::string& value);
    static int ExpectedGestureChoices(EGesture gesture, bool hasTimer);
    // "expected {0} coices, got {1}. Gesture type: {2}".
    static void CheckGestureChoiceCount(EGesture gesture, bool hasTimer, int count);
    // The premium item of "prem" (none without the tag); "prem and timers can't be mixed",
    // the empty-string error for an empty item id.
    static std::optional<std::string> ParsePremium(const TaggedText& line, float timer);

    // Fade-in seconds ("fade", 0 when absent) and stop seconds ("stop": −1 absent, 0 without value).
    static float ParseAudioFade(const TaggedText& line);
    static float ParseAudioStop(const TaggedText& line);
    // The interstitial countdown of "showad": "begin<sep>N" → N, "end" → −1;
    // "unknown payload string '…'".
    static int ParseAdsDice(const std::string& argument);
    // "ero card command bad semantics: …".
    static EroCardArgs ParseEroCard(const TaggedText& argumentLine);
    // "episode,season,continue".
    static EpisodeEndArgs ParseEpisodeEnd(const std::string& argument);
    // "Expected subcomand for this class: '{0}'", "Unexpected subcomnad '…'".
    static void CheckTestSubcommand(const std::optional<std::string>& subcommand, const TaggedText& line);
    // "Unexpected Test Condition nameId: '…'".
    static void CheckTestCondition(const std::string& name);

    // Decimal numbers with "." whatever the device's locale; the whole text must be the number,
    // and a finite one.
    static std::optional<float> TryParseFloat(std::string_view text);
    static std::optional<int> TryParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static int ParseInt(std::string_view text);
};

}  // namespace Kalvo::Model::Ink
