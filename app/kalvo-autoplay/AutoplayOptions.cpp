/*
 * Turns the argument list into an AutoplayOptions in one left-to-right pass, then checks
 * combinations of options once everything has been read, so the order on the command line does not
 * matter to those checks. The first problem ends the parse: the text goes into `error` and nothing
 * is returned. A successful parse does not touch `error`, so a caller has to test the returned
 * optional, not the string. An option given twice keeps its last value, while a second story is
 * refused.
 */
#include "app/kalvo-autoplay/AutoplayOptions.h"

#include <charconv>

namespace Kalvo::Autoplay {

namespace {

// The end check makes the whole text count: "12x" parses as 12 but stops at the x, so the answer
// is false. std::from_chars skips no leading spaces and takes no plus sign, and for an unsigned
// type no minus sign either, so a seed of "-1" is refused. A number too large for T fails through
// `ec`.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The defaults named in this text (seed 1, 200 seeds) are typed by hand and have to be changed
// together with the initial values in AutoplayOptions.
std::string AutoplayUsage() {
    return "usage: kalvo-autoplay [--episodes N] [--seed N] [--lines N] [--data-dir DIR] [--language en|ru]\n"
           "                      [--content-dir DIR]\n"
           "  plays the whole game headless as a new player: intro, hub, download, each episode to its end\n"
           "  popup and back to the hub, with the hub's popups and adverts; prints the JSON lines below and\n"
           "  one {\"screen\": NAME} object whenever the screen changes\n"
           "  --episodes N      ends at the hub after N episode ends (default: at the end of the story)\n"
           "usage: kalvo-autoplay STORY.json [--seed N] [--lines N] [--data-dir DIR] [--language en|ru]\n"
           "                      [--content-dir DIR]\n"
           "  plays the story headless on the dialog screen, tapping its lines and choosing its options,\n"
           "  and prints one JSON object per command, then one with the end of the play\n"
           "  --seed N          seeds the rule that picks the options (default 1)\n"
           "  --lines N         stops after N story commands (warmup commands not counted), as a player\n"
           "                    quitting; a later run on the same data folder resumes there\n"
           "  --data-dir DIR    plays on the saves in DIR (default: a fresh temporary folder)\n"
           "  --language ID     the interface language\n"
           "  --content-dir DIR reads the content pack from DIR\n"
           "usage: kalvo-autoplay STORY.json --explore [--seeds N] [--seed FIRST] [--economy] [--report PREFIX]\n"
           "  plays N seeds (default 200) with the story runtime alone, each picking options and the answers\n"
           "  of inventory tests by the seed's rule, and writes PREFIX.txt and PREFIX.html: lines and options\n"
           "  reached and never reached, and each route's reading time (PREFIX: STORY without .json, .coverage)\n"
           "  --economy         also each route's premium coins against what a player who never pays has\n"
           "                    earned by then (start coins, daily rewards, finished episodes, adverts)\n";
}

// `args` must come without the program name, since the first argument that has no leading dash is
// taken as the story.
std::optional<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args, std::string& error) {
    AutoplayOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own increment then steps past it: for {"--seed",
        // "7"} `i` goes 0, 1, 2. The next argument is taken even when it starts with a dash, which
        // lets "--lines -5" reach the range check and its own message. An empty value counts as
        // missing.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still fails the
            // parse.
            o.help = true;
        } else if (a == "--seed") {
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--lines") {
            if (!(v = value())) return std::nullopt;
            // Refusing negatives keeps -1 free to mean that no limit was given; 0 is a valid
            // limit.
            if (!ParseNumber(*v, o.lines) || o.lines < 0) {
                error = "--lines takes a whole number of commands, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--episodes") {
            if (!(v = value())) return std::nullopt;
            if (!ParseNumber(*v, o.episodes) || o.episodes < 0) {
                error = "--episodes takes a whole number of episodes, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--explore") {
            o.explore = true;
        } else if (a == "--economy") {
            o.economy = true;
        } else if (a == "--seeds") {
            if (!(v = value())) return std::nullopt;
            // Unlike the two limits above, 0 is refused here.
            if (!ParseNumber(*v, o.seeds) || o.seeds <= 0) {
                error = "--seeds takes a number of seeds above 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--report") {
            if (!(v = value())) return std::nullopt;
            o.report = *v;
        } else if (a == "--data-dir") {
            if (!(v = value())) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--content-dir") {
            if (!(v = value())) return std::nullopt;
            o.contentDir = *v;
        } else if (a == "--language") {
            if (!(v = value())) return std::nullopt;
            // Has to stay below the known names, because it catches whatever else begins with a
            // dash.
            o.language = *v;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        } else if (o.story.empty()) {
            o.story = a;
        } else {
            error = "one story only, not also '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.story.empty() && o.explore) {
        error = "--explore needs a story";
        return std::nullopt;
    }
    // `episodes` starts at -1 and the parser accepts nothing below 0, so 0 or more means the
    // option was given.
    if (!o.story.empty() && o.episodes >= 0) {
        error = "--episodes belongs to the whole game, without a story";
        return std::nullopt;
    }
    if (!o.explore && (o.economy || !o.report.empty())) {
        error = "--economy and --report belong to --explore";
        return std::nullopt;
    }
    return o;
}

}  // namespace Kalvo::Autoplay
