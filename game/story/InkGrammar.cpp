/*
 * Reads the text forms of the story script: command lines, person and emotion tags, tag values and
 * command arguments. A command line goes through ProcessActionText, which splits it into word,
 * optional subcommand and argument; the Parse functions then turn an argument or a tag value into
 * numbers, enums or small structs. The functions keep no state and depend only on their input and
 * the word lists of ConstInk. Malformed text throws, while a missing optional tag gives a neutral
 * value such as -1, 0 or nullopt.
 */
#include "game/story/InkGrammar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "game/core/Extenssions.h"
#include "game/story/ConstInk.h"

namespace Kalvo::Model::Ink {

namespace Cmd = Const::Ink::Command;
namespace Tags = Const::Ink::Tags;

const char* ToString(EGesture gesture) {
    switch (gesture) {
        case EGesture::Tap: return "Tap";
        case EGesture::SwipeLeft: return "SwipeLeft";
        case EGesture::SwipeRight: return "SwipeRight";
        case EGesture::SwipeLeftRight: return "SwipeLeftRight";
    }
    // Reached only by a number cast to the enum that names no gesture.
    return "?";
}

bool InkGrammar::IsStoryCommand(std::string_view text) {
    // The empty test comes first because front() on an empty view is undefined. Only the first
    // character counts, so a lone ">" is a command line too and fails later in ProcessActionText.
    return !text.empty() && text.front() == Cmd::Prefix.front();
}

namespace {
// The character classes of the command pattern, as an ECMAScript regular expression reads them.
bool IsWordChar(char c) {
    // Compares ASCII ranges directly, so the locale has no say and accented letters are refused.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Matches "^>+\s+(\w+@?\w+)\s+(.+)$" by hand (the regex engine of the standard library trips
// the compiler's uninitialized-use analysis): the word and the argument, or nothing.
std::optional<std::pair<std::string, std::string>> MatchCommand(std::string_view text) {
    // In "> test@cond nohomo" the prefix ends at 1, the word "test@cond" runs from 2 to 11 and the
    // argument starts at 12.
    std::size_t i = 0;
    while (i < text.size() && text[i] == '>') ++i;
    if (i == 0) return std::nullopt;
    const std::size_t afterPrefix = i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A blank must follow the prefix: ">test x" does not match.
    if (i == afterPrefix) return std::nullopt;
    const std::size_t wordStart = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    const std::string_view word = text.substr(wordStart, i - wordStart);
    const std::size_t at = word.find('@');
    const auto allWord = [](std::string_view part) { return std::all_of(part.begin(), part.end(), IsWordChar); };
    // The pattern needs a word character on each side of the optional mark: "a" alone fails, "ab"
    // and "a@b" pass. A second '@' fails too, since the part after the first must be all word
    // characters.
    const bool wordOk = at == std::string_view::npos
                            ? word.size() >= 2 && allWord(word)
                            : at > 0 && at + 1 < word.size() && allWord(word.substr(0, at)) && allWord(word.substr(at + 1));
    if (!wordOk) return std::nullopt;
    const std::size_t afterWord = i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == afterWord) return std::nullopt;
    // The argument takes what the blanks leave; if they took everything, it is the last blank.
    if (i == text.size()) {
        // As a regex would backtrack, one blank goes back to the argument: a word followed by two
        // spaces gets the argument " ", while a single space leaves nothing for it and fails.
        if (i - afterWord < 2) return std::nullopt;
        --i;
    }
    const std::string_view argument = text.substr(i);
    // The dot of the pattern does not match line ends, so an argument cannot span lines. Blanks at
    // its end are kept.
    if (std::any_of(argument.begin(), argument.end(), IsLineEnd)) return std::nullopt;
    return std::pair{std::string(word), std::string(argument)};
}
}  // namespace

ActionText InkGrammar::ProcessActionText(const std::string& text) {
    const auto match = MatchCommand(text);
    if (!match) throw Engine::InvalidProgramError("Ink command '" + text + "' did not math the regex");
    ActionText action;
    const std::string& word = match->first;
    const std::size_t at = word.find(Cmd::SubcommandMark);
    // Without the mark the subcommand is left unset, which CheckTestSubcommand reports as missing.
    if (at == std::string::npos) {
        action.command = word;
    } else {
        action.command = word.substr(0, at);
        action.subcommand = word.substr(at + 1);
    }
    action.argument = match->second;
    return action;
}

bool InkGrammar::IsCommandWord(std::string_view word) {
    // The comparison is exact, so "LoadScene" with capitals is not a command word.
    return std::find(Cmd::All.begin(), Cmd::All.end(), word) != Cmd::All.end();
}

void InkGrammar::ThrowIfUnknownCommand(std::string_view word) {
    if (!IsCommandWord(word))
        throw Engine::InvalidProgramError("unexpected command type '" + std::string(word) + "'");
}

std::optional<std::string> InkGrammar::FindPerson(const TaggedText& line) {
    const TagInfo info = line.MatchAny(Tags::Persons);
    if (!info.tagFound) return std::nullopt;
    return info.tag;
}

std::string InkGrammar::RequirePerson(const TaggedText& line) {
    auto person = FindPerson(line);
    if (!person) throw Engine::InvalidProgramError("Person tagID missing in text " + line.ToString());
    return *person;
}

std::string InkGrammar::RequireEmotion(const TaggedText& line) {
    const TagInfo info = line.MatchAny(Tags::Emotions);
    // An emotion tag wins over "normal"; the empty string returned for "normal" means no special
    // face, and DialogCommand stores it as SHash::None.
    if (info.tagFound) return *info.tag;
    if (line.HasTag(Const::Ink::Identifier::Normal)) return std::string();
    throw Engine::InvalidProgramError("Person emotionsID missing in text " + line.ToString());
}

EPersonBustIcon InkGrammar::ParseBustIcon(const std::string& value) {
    // A bust tag may stand without a value: the person is then shown as a bust with no icon.
    if (value.empty()) return EPersonBustIcon::None;
    if (value == "call") return EPersonBustIcon::Call;
    if (value == "chat") return EPersonBustIcon::Chat;
    throw Engine::ArgumentError("unexpected bust icon: " + value);
}

float InkGrammar::ParseTimer(const TaggedText& line) {
    std::string value;
    // -1 stands for no timer. HasTimer() asks for more than 0, so a parsed 0 or negative value
    // also counts as none.
    if (!line.Match(Tags::Timer, value)) return -1.f;
    if (value.empty()) throw Engine::ArgumentError("timer tag is specified w/o value");
    auto seconds = TryParseFloat(value);
    if (!seconds) throw Engine::ArgumentError("timer tag value invalid parse to float: '" + value + "'");
    return *seconds;
}

EGesture InkGrammar::ParseGesture(const std::string& value) {
    if (value == "tap") return EGesture::Tap;
    if (value == "left") return EGesture::SwipeLeft;
    if (value == "right") return EGesture::SwipeRight;
    if (value == "both") return EGesture::SwipeLeftRight;
    throw Engine::ArgumentError("unknown gesture type: '" + value + "'");
}

int InkGrammar::ExpectedGestureChoices(EGesture gesture, bool hasTimer) {
    // A swipe both ways takes two options, the other gestures one, and a timer adds one more, as
    // its expiry answers the last option. "both" with a timer therefore needs 3.
    const int base = gesture == EGesture::SwipeLeftRight ? 2 : 1;
    return base + (hasTimer ? 1 : 0);
}

void InkGrammar::CheckGestureChoiceCount(EGesture gesture, bool hasTimer, int count) {
    const int expected = ExpectedGestureChoices(gesture, hasTimer);
    // Too many options fail just like too few.
    if (count != expected)
        throw Engine::ArgumentError("expected " + std::to_string(expected) + " coices, got " + std::to_string(count) +
                                    ". Gesture type: " + ToString(gesture));
}

std::optional<std::string> InkGrammar::ParsePremium(const TaggedText& line, float timer) {
    std::string item;
    // Leaves before the timer check, so an ordinary choice may have a timer; only a premium one is
    // refused.
    if (!line.Match(Tags::Prem, item)) return std::nullopt;
    if (timer > 0) throw Engine::InvalidOperationError("prem and timers can't be mixed");
    Extenssions::ThrowIfEmpty(std::string_view(item));
    return item;
}

float InkGrammar::ParseAudioFade(const TaggedText& line) {
    std::string value;
    // No tag means a fade of 0, but a fade tag without a value throws, because an empty text is no
    // number.
    if (!line.Match(Tags::Fade, value)) return 0.f;
    return ParseFloat(value);
}

float InkGrammar::ParseAudioStop(const TaggedText& line) {
    std::string value;
    // Keeps three cases apart: no tag gives -1, a bare "stop" gives 0 and a value such as 2.5 is
    // returned as it is.
    if (!line.Match(Tags::Stop, value)) return -1.f;
    if (value.empty()) return 0.f;
    return ParseFloat(value);
}

int InkGrammar::ParseAdsDice(const std::string& argument) {
    std::string lower = argument;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // "begin:5" has 7 characters, and the text from index 6 on, "5", gives 5. "begin" and "begin:"
    // leave an empty text, which ParseInt refuses.
    if (lower.starts_with("begin")) return ParseInt(lower.size() > 6 ? std::string_view(lower).substr(6) : std::string_view());
    // The end has no number of its own and is reported as -1.
    if (lower == "end") return -1;
    throw Engine::ArgumentError("unknown payload string '" + lower + "'");
}

EroCardArgs InkGrammar::ParseEroCard(const TaggedText& argumentLine) {
    const std::string& arg = argumentLine.text();
    static constexpr std::string_view begin = "begin:";
    // Unlike the ad argument this one is case-sensitive. The rest after the colon is taken whole,
    // even when it is empty.
    if (arg.starts_with(begin)) return EroCardArgs{true, arg.substr(begin.size())};
    if (arg == "end") return EroCardArgs{false, {}};
    throw Engine::ArgumentError("ero card command bad semantics: " + argumentLine.ToString());
}

EpisodeEndArgs InkGrammar::ParseEpisodeEnd(const std::string& argument) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = argument.find(',', start);
        // "3,1,1" splits into "3", "1" and "1": episode 3, season 1, can continue. Empty pieces
        // are kept, so "3,,1" has three parts and fails when its season is parsed.
        parts.push_back(argument.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // Parts after the third are ignored.
    if (parts.size() < 3)
        throw Engine::ArgumentError("episode end expects 'episode,season,continue', got '" + argument + "'");
    EpisodeEndArgs args;
    args.episode = ParseInt(parts[0]);
    args.season = ParseInt(parts[1]);
    // Only 1 means yes; any other integer means no, and text that is no integer throws.
    args.canContinue = ParseInt(parts[2]) == 1;
    return args;
}

void InkGrammar::CheckTestSubcommand(const std::optional<std::string>& subcommand, const TaggedText& line) {
    if (!subcommand)
        throw Engine::InvalidProgramError("Expected subcomand for this class: '" + line.ToString() + "'");
    static constexpr std::array<std::string_view, 6> known = {"cond", "person", "car", "prem", "getprs", "getcar"};
    if (std::find(known.begin(), known.end(), *subcommand) == known.end())
        throw Engine::InvalidProgramError("Unexpected subcomnad '" + *subcommand + "'");
}

void InkGrammar::CheckTestCondition(const std::string& name) {
    if (name != "nohomo") throw Engine::InvalidProgramError("Unexpected Test Condition nameId: '" + name + "'");
}

namespace {
// The result is a view into the caller's text and lives no longer than it. The casts matter
// because isspace is undefined for negative char values.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<float> InkGrammar::TryParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars does not take a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5" passes and "1.5s" does not. from_chars ignores the
    // locale, so the decimal mark is a point on every device.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // "inf" and "nan" parse, but no timer or fade can use them.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> InkGrammar::TryParseInt(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int fails here as out of range instead of wrapping, and "2.5" fails
    // because ".5" is left over.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

float InkGrammar::ParseFloat(std::string_view text) {
    // The throwing form is for values that must be there; an empty text throws as well.
    auto v = TryParseFloat(text);
    if (!v) throw Engine::ArgumentError("input string '" + std::string(text) + "' is not a number");
    return *v;
}

int InkGrammar::ParseInt(std::string_view text) {
    auto v = TryParseInt(text);
    if (!v) throw Engine::ArgumentError("input string '" + std::string(text) + "' is not an integer");
    return *v;
}

}  // namespace Kalvo::Model::Ink
