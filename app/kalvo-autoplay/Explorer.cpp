/*
 * Plays one compiled ink story once per seed and merges plays that made the same choices into a
 * single route. Explore first reads the story's lines and options and maps their paths to the
 * runtime's own content, so a play can tell by index what it reached. Each play then alternates
 * between continuing lines, answering inventory tests through story variables and choosing
 * options, filling a RoutePlay as it goes. Only when the play is over is its key compared with
 * earlier ones, and the counts grow just for a new route.
 */
#include "app/kalvo-autoplay/Explorer.h"

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/kalvo-autoplay/Autoplay.h"
#include "game/story/ConstInk.h"
#include "game/story/InkGrammar.h"
#include "game/story/TaggedText.h"
#include "ink/runtime/Story.h"

namespace Kalvo::Autoplay {

namespace {

using Model::Ink::InkGrammar;
using Model::Ink::TaggedText;
namespace C = Const::Ink;

// 60 / 250 gives 0.24 seconds a word.
constexpr double kSecondsPerWord = 60.0 / kWordsPerMinute;

// Text that is all whitespace comes back empty, which Explore relies on to skip blank lines.
std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// One play's results, kept apart from the Exploration until it is known whether the route is new.
// The flags are indexed like the story text's lines and options.
struct RoutePlay {
    Route route;
    std::vector<bool> lines, options;
};

// Whether a line as written reads as the text shown: "{…}" stands for what was computed.
bool Shows(const KalvoLint::StoryLine& line, const std::string& shown) {
    if (!line.dynamic) return line.text == shown;
    static const std::string kComputed = "{…}";
    std::size_t at = 0, from = 0;
    bool first = true;
    for (;;) {
        // `from` walks the written line and `at` the shown text. For "Hi {…}!" against "Hi Bob!",
        // the piece "Hi " moves `at` to 3, then "!" must end the text. The size test stops the
        // last piece from reusing matched characters: "a{…}a" does not match "a", since 1 < 1 + 1.
        const std::size_t hole = line.text.find(kComputed, from);
        const std::string piece = line.text.substr(from, hole == std::string::npos ? std::string::npos : hole - from);
        if (hole == std::string::npos) {
            // The last piece ends the text.
            return shown.size() >= at + piece.size() && shown.compare(shown.size() - piece.size(), piece.size(), piece) == 0;
        }
        // The first piece must open the text; a later one may start anywhere from `at`. Taking the
        // earliest match leaves the most text for the pieces that follow.
        const std::size_t found = first ? (shown.compare(0, piece.size(), piece) == 0 ? 0 : std::string::npos) : shown.find(piece, at);
        if (found == std::string::npos) return false;
        at = found + piece.size();
        from = hole + kComputed.size();
        first = false;
    }
}

// What the story compares the text tests' answer with ("_testS" == "..."), and no answer at all.
void CollectTextAnswers(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) CollectTextAnswers(value, out);
        return;
    }
    if (!node.is_array()) return;
    // The bounds check lives in these two helpers, so the loop below can ask for i + 1 or i + 3
    // near the end of the array.
    const auto isTest = [&](std::size_t i) { return i < node.size() && node[i].is_object() && node[i].value("VAR?", "") == "_testS"; };
    // A string value is compiled as "str", "^text", "/str".
    const auto literal = [&](std::size_t i) -> std::optional<std::string> {
        if (i + 2 >= node.size() || node[i] != "str" || node[i + 2] != "/str" || !node[i + 1].is_string()) return std::nullopt;
        const std::string text = node[i + 1].get<std::string>();
        if (!text.starts_with("^")) return std::nullopt;
        return text.substr(1);
    };
    // Either side of the comparison may hold the literal. In ["str", "^red", "/str", {"VAR?":
    // "_testS"}] the literal starts at 0 and the variable is at 0 + 3; with the variable first,
    // the literal starts one place after it. Both give "red".
    for (std::size_t i = 0; i < node.size(); ++i) {
        if (isTest(i))
            if (auto text = literal(i + 1)) out.insert(*text);
        if (auto text = literal(i); text && isTest(i + 3)) out.insert(*text);
        CollectTextAnswers(node[i], out);
    }
}

// The set drops duplicates and sorts, so an answer's index, which goes into the route key, is the
// same for every seed. Parsing without exceptions turns malformed JSON into a discarded value,
// from which nothing is collected.
std::vector<std::string> TextTestAnswers(const std::string& storyJson) {
    std::set<std::string> answers = {""};
    CollectTextAnswers(nlohmann::json::parse(storyJson, nullptr, false), answers);
    return {answers.begin(), answers.end()};
}

}  // namespace

// Rounds up to whole adverts: 130 coins short at 50 an advert is (130 + 49) / 50 = 3. The result
// -1 means no number of adverts helps, so callers must not add it up as a count.
int Spend::AdvertsShort(int advertCoins) const {
    const int shortBy = spentSoFar - earnedByThen;
    if (shortBy <= 0) return 0;
    if (advertCoins <= 0) return -1;  // no advert pays coins: out of reach
    return (shortBy + advertCoins - 1) / advertCoins;
}

// Counts a word at each step from space to non-space, so runs of spaces add nothing. "Hello there"
// takes 2 * 0.24 + 0.5 = 0.98 seconds.
double ReadingSeconds(const std::string& text, bool title) {
    if (title) return kTitleSeconds;
    int words = 0;
    bool inWord = false;
    for (unsigned char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words * kSecondsPerWord + kSecondsPerTap;
}

Exploration Explore(const std::string& storyJson, const ExploreSettings& settings) {
    Exploration out;
    out.text = KalvoLint::StoryReader::Read(storyJson);
    out.coins = settings.coins;
    out.economy = settings.economy;
    out.prices = settings.prices;
    out.lineRoutes.assign(out.text.lines.size(), 0);
    out.optionRoutes.assign(out.text.options.size(), 0);

    // Built once, outside the try block in the loop, so a story that cannot be loaded throws to
    // the caller instead of becoming a route's end.
    Ink::Story story(storyJson);
    // No external functions are bound here, so the story's own ink fallbacks have to stand in for
    // them.
    story.allowExternalFunctionFallbacks = true;
    // The content each line starts with, and each choice point, as the runtime places them.
    std::map<std::pair<const Ink::Container*, int>, long> lineAt;
    for (long i = 0; i < static_cast<long>(out.text.lines.size()); ++i) {
        bool approximate = false, found = false;
        // An approximate pointer names some other content nearby; keeping it would credit this
        // line whenever that content runs.
        const Ink::Pointer p = story.content().PointerAtPath(out.text.lines[i].path, approximate, found);
        if (found && !approximate) lineAt[{p.container, p.index}] = i;
    }
    std::map<std::string, long> optionAt;
    for (long i = 0; i < static_cast<long>(out.text.options.size()); ++i) optionAt[out.text.options[i].path] = i;

    const std::vector<std::string> yesNo = {"no", "yes"};
    const std::vector<std::string> textAnswers = TextTestAnswers(storyJson);
    std::map<std::vector<int>, std::size_t> routeOf;  // picks → index into out.routes
    RoutePlay play;
    // The lines whose start a Continue ran. The runtime looks past a line's end for glue and then
    // goes back, so the next line's start may be among them, run with the state as it was then.
    std::vector<long> started;
    story.onContent = [&](const Ink::Pointer& p) {
        if (auto it = lineAt.find({p.container, p.index}); it != lineAt.end()) started.push_back(it->second);
    };
    for (int n = 0; n < settings.seeds; ++n) {
        const std::uint32_t seed = settings.firstSeed + static_cast<std::uint32_t>(n);
        // Clears the variables and visit counts of the previous play, which would otherwise steer
        // this one.
        story.ResetState();
        play = RoutePlay{};
        play.lines.assign(out.text.lines.size(), false);
        play.options.assign(out.text.options.size(), false);
        Route& route = play.route;
        int spent = 0;
        std::vector<int> key;  // the picks and the tests' answers, in order: what tells routes apart
        TaggedText question;
        long shown = 0;
        try {
            for (;;) {
                while (story.canContinue() && route.end.empty()) {
                    started.clear();
                    const std::string text = Trimmed(story.Continue());
                    // Only the line shown was reached; one looked ahead at is run again when it is shown.
                    for (long i : started)
                        if (Shows(out.text.lines[i], text)) play.lines[i] = true;
                    if (story.hasError()) throw std::runtime_error(story.currentErrors().front());
                    const TaggedText line(text, story.currentTags());
                    // Blank lines and commands count towards the bound too, so a loop that shows
                    // no dialogue also stops. Setting `end` leaves the inner loop at its next
                    // check and then the outer one.
                    if (++shown > settings.maxLines) route.end = "bound";
                    if (line.text().empty()) continue;
                    // The last line that is not blank, command or not, is what the next choice
                    // point is picked and priced by.
                    question = line;
                    if (!InkGrammar::IsStoryCommand(line.text())) {
                        ++route.lines;
                        route.readingSeconds += ReadingSeconds(line.text(), line.HasTag(C::Tags::Title));
                        continue;
                    }
                    const auto action = InkGrammar::ProcessActionText(line.text());
                    if (action.command == C::Command::EpisodeEnd) {
                        ++route.episodesEnded;
                    } else if (action.command == C::Command::Test && action.subcommand) {
                        // The player's inventory decides; each answer the story tells apart is a branch.
                        const bool text = *action.subcommand == "getprs" || *action.subcommand == "getcar";
                        // The index chosen here is used twice: to set the variable the story reads
                        // next, and in the key. For yes/no tests index 1 is "yes", hence `answer
                        // == 1` below.
                        const auto& answers = text ? textAnswers : yesNo;
                        const int answer = PickOption(seed, line.text(), answers);
                        if (text)
                            story.variablesState().Set("_testS", Ink::Value::String(answers[answer]));
                        else
                            story.variablesState().Set("_testB", Ink::Value::Bool(answer == 1));
                        // Answers are stored as negatives, 0 as -1 and 1 as -2, so they can't be
                        // mistaken for option picks, which start at 0.
                        key.push_back(-1 - answer);
                    }
                }
                if (!route.end.empty()) break;
                const auto choices = story.currentChoices();
                if (choices.empty()) {
                    route.end = "story";
                    break;
                }
                std::vector<std::string> texts;
                for (const Ink::Choice* c : choices) texts.push_back(c->text);
                const int pick = PickOption(seed, question.text(), texts);
                if (auto it = optionAt.find(choices[pick]->sourcePath); it != optionAt.end()) play.options[it->second] = true;
                // The premium option is the last one shown; a player who pays takes it.
                std::string item;
                if (question.Match(C::Tags::Prem, item) && pick + 1 == static_cast<int>(choices.size())) {
                    const auto price = settings.prices.find(item);
                    // An item without a price, or with a price of 0, leaves no spend on the route.
                    if (price != settings.prices.end() && price->second > 0) {
                        spent += price->second;
                        const int day = route.episodesEnded + 1;
                        // With 100 coins at the start, 20 a day and 50 an episode, a player in the
                        // second episode has 100 + 2 * 20 + 1 * 50 = 190. The current day's coins
                        // are in, the current episode's reward is not yet.
                        const int earned = settings.coins.start + day * settings.coins.daily +
                                           route.episodesEnded * settings.coins.chapterComplete;
                        route.spends.push_back({item, price->second, day, spent, earned});
                    }
                }
                // `picks` holds option choices alone, for the report, while `key` mixes in the
                // test answers. Two routes can thus have equal picks and still be distinct.
                route.picks.push_back(pick);
                route.taken.push_back(texts[pick]);
                key.push_back(pick);
                story.ChooseChoiceIndex(pick);
            }
        } catch (const std::exception& e) {
            // An error ends this route but not the exploration: what it reached is still recorded
            // and the next seed is played.
            route.end = e.what();
        }
        // The index stored for a new key is the slot the push_back below fills. A repeated key
        // only adds its seed to the existing route, so the reach counts are per route, not per
        // seed.
        auto [it, fresh] = routeOf.try_emplace(key, out.routes.size());
        if (!fresh) {
            out.routes[it->second].seeds.push_back(seed);
            continue;
        }
        route.seeds.push_back(seed);
        // Each flag adds 0 or 1, so a line passed several times in a loop counts once for the
        // route. `route` refers into `play`, so it is moved out last.
        for (std::size_t i = 0; i < play.lines.size(); ++i) out.lineRoutes[i] += play.lines[i];
        for (std::size_t i = 0; i < play.options.size(); ++i) out.optionRoutes[i] += play.options[i];
        out.routes.push_back(std::move(route));
    }
    return out;
}

}  // namespace Kalvo::Autoplay
