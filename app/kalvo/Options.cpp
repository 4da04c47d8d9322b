/*
 * Turns the program's arguments into an Options value, supplies the help text and applies the
 * reading preferences. ParseOptions() walks the arguments once from left to right, each option
 * filling its own field, and checks combinations after the last one. It reports failure through an
 * empty result plus a message. ApplyReadingOptions() then merges the parsed value over the stored
 * settings: a std::optional field left unset keeps what was stored. A new option needs a branch in
 * the parser and its text in Usage().
 */
#include "app/kalvo/Options.h"

#include <charconv>

#include "game/dialog/ReadingSettings.h"

namespace Kalvo::App {

// Adjacent literals join into one string, so each line carries its own newline and the columns are
// aligned by hand. An option renamed or given another range in ParseOptions() has to be changed
// here too.
std::string Usage() {
    return "usage: kalvo [options]   (no option: the game in a window, or in the terminal without a display)\n"
           "  --data-dir DIR      keep saves and the reminder schedule in DIR instead of the per-user folder\n"
           "  --window WxH        open the window at W x H points (default: the stage fitted to the display)\n"
           "  --fullscreen        fill the display\n"
           "  --tui, --terminal   play in the terminal (texts and numbered buttons, q quits)\n"
           "  --headless          run without a window on a virtual clock\n"
           "  --language ID       interface and story language: en or ru (default: the player's own), or\n"
           "                      pseudo: the English texts accented and 40% longer, to see what no\n"
           "                      longer fits\n"
           "  --fast              fast mode: lines are tapped through on their own, time runs faster\n"
           "  --fresh             forget the saves and settings first, as on a first start\n"
           "  --story FILE        play one compiled story on the dialog screen, from the data\n"
           "                      folder's restore point when there is one\n"
           "  --screenshot FILE   write what the screen shows when the program ends as a PNG\n"
           "  --frames N          stop after N frames and exit 0\n"
           "  --content-dir DIR   read the content pack from DIR\n"
           "  --demo-ui           show the interface demo scene\n"
           "  --store             open the in-app store; the game ends when it closes\n"
           "  --watch             with --story STORY.ink: compile the source, play it, and on every save\n"
           "                      compile it again and play on from where the story was\n"
           "  --plain             with --tui, for screen readers: also says each speaker's emotion\n"
           "                      and a countdown's seconds in words\n"
           "  --record FILE       keep the session for a bug report: its seed and every input with its\n"
           "                      frame go to FILE, the saves and settings it starts from to FILE.start/\n"
           "  --replay FILE       play a recorded session again, with --headless or in the window; it\n"
           "                      starts from the recorded saves in an empty --data-dir (default: a new\n"
           "                      temporary folder) and reaches the same screens and saves\n"
           "  --help, --version\n"
           "Debug console: F1 or ` in the window, or a line starting with ':' in the terminal\n"
           "(:help lists its commands: jump, get, set, vars, coins, cups, fast, restore).\n"
           "Reading (kept for later starts; also on the settings' Reading sheet and the in-game\n"
           "menu's Settings). In the window: Space or Enter reads on, A switches auto-advance,\n"
           "S skipping, H or the wheel opens the history, Escape goes back or opens the menu;\n"
           "in the terminal type h.\n"
           "  --text-speed N      letters per second as a line appears, 0 shows lines at once\n"
           "                      (default 40; the terminal always shows them at once)\n"
           "  --auto, --no-auto   lines go on by themselves after a time that grows with their length\n"
           "  --skip              start skipping lines read in an earlier play, up to the first\n"
           "                      unread line or choice\n"
           "  --skip-unread, --no-skip-unread\n"
           "                      whether skipping passes lines never read too\n"
           "  --timed-choices normal|double|off\n"
           "                      timed choices as written, with twice the time, or without countdown\n"
           "  --text-size normal|large|largest\n"
           "                      the size of the lines, the options and the cards' texts\n"
           "  --easy-gestures, --no-easy-gestures\n"
           "                      whether a key (arrows, Enter) or a tap answers a swipe\n"
           "  --high-contrast, --no-high-contrast\n"
           "                      the bubbles' texts in black or white, names in yellow on black\n"
           "  --reduced-motion, --no-reduced-motion\n"
           "                      no slides, zooms or fades: panels, bubbles and the camera cut\n";
}

// Works in two layers: settings that are stored for later starts, and the switches for this run
// alone, which are set directly on Reading::Now().
void ApplyReadingOptions(const Options& options, bool terminal) {
    using View::DialogSystem::Reading;
    using View::DialogSystem::ReadingSettings;
    ReadingSettings settings = ReadingSettings::Load();
    // The copy taken before the overrides lets the end of the merge tell whether anything changed.
    const ReadingSettings before = settings;
    if (options.textSpeed) settings.textSpeed = *options.textSpeed;
    // Tests whether the option was given, not its value: --no-auto puts false in the optional and
    // so replaces a stored true, while giving neither option leaves the stored value alone.
    if (options.autoAdvance) settings.autoAdvance = *options.autoAdvance;
    if (options.skipUnread) settings.skipUnread = *options.skipUnread;
    if (options.timedChoices) settings.timedChoices = *options.timedChoices;
    if (options.textSize) settings.textSize = *options.textSize;
    if (options.easyGestures) settings.easyGestures = *options.easyGestures;
    if (options.highContrast) settings.highContrast = *options.highContrast;
    if (options.reducedMotion) settings.reducedMotion = *options.reducedMotion;
    // Writes only on a difference: starting with --text-speed 40 when 40 is already stored saves
    // nothing.
    if (settings != before) settings.Save();
    Reading& now = Reading::Now();
    now.Apply(settings);
    // Kept outside ReadingSettings, so --skip is not part of what Save() stores. A start without
    // the option assigns false here.
    now.skipping = options.skip;
    now.textAtOnce = terminal;
    // Both conditions count, so the plain flag has no effect when another front end runs.
    now.plain = terminal && options.plain;
}

// Each failing path sets error and returns nullopt, so half-filled options never reach the caller;
// on success error stays as it was. The program's own name must not be in args, since args[0] is
// already read as an option.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            // An empty argument counts as a missing value, so an empty string field in Options can
            // mean that the option was not given.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Advancing i consumes the value, so the loop does not read it as an option next. The
            // next argument is taken whatever it looks like: in --frames -5 the -5 gets as far as
            // the range check. The pointer leads into args, which outlives the parse.
            return &args[++i];
        };
        auto frontEnd = [&](FrontEnd f) {
            // Window doubles as "not chosen yet". Naming the same front end twice passes, so --tui
            // --terminal is accepted, while --tui with --headless fails in either order.
            if (o.frontEnd != FrontEnd::Window && o.frontEnd != f) {
                error = "--headless and --tui cannot be used together";
                return false;
            }
            o.frontEnd = f;
            return true;
        };
        if (a == "--headless") {
            if (!frontEnd(FrontEnd::Headless)) return std::nullopt;
        } else if (a == "--tui" || a == "--terminal") {
            if (!frontEnd(FrontEnd::Terminal)) return std::nullopt;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            long long n = -1;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // from_chars stops at the first character that does not fit, so the end has to be
            // compared as well: 10s parses as 10 with the end at the s and is refused. An overflow
            // shows in ec, -5 is caught by n < 0, and 0 is accepted.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
                error = "--frames takes a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--content-dir") {
            const std::string* v = value("--content-dir");
            if (!v) return std::nullopt;
            o.contentDir = *v;
        } else if (a == "--story") {
            const std::string* v = value("--story");
            if (!v) return std::nullopt;
            o.story = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--record" || a == "--replay") {
            // One branch serves both options: the same test picks the name for the message and
            // then the field to fill.
            const std::string* v = value(a == "--record" ? "--record" : "--replay");
            if (!v) return std::nullopt;
            (a == "--record" ? o.record : o.replay) = *v;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--text-speed") {
            const std::string* v = value("--text-speed");
            if (!v) return std::nullopt;
            int n = -1;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // The same whole-text check as for --frames, with an upper bound from ReadingSettings.
            // The message spells the range out itself, so a change of the constant must be carried
            // over there.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0 || n > View::DialogSystem::ReadingSettings::kMaxTextSpeed) {
                error = "--text-speed takes letters per second from 0 to 1000, not '" + *v + "'";
                return std::nullopt;
            }
            o.textSpeed = n;
        } else if (a == "--auto" || a == "--no-auto") {
            // The comparison gives the value: true for --auto, false for --no-auto. When both are
            // given the later one wins. The on/off pairs below work the same way.
            o.autoAdvance = a == "--auto";
        } else if (a == "--reduced-motion" || a == "--no-reduced-motion") {
            o.reducedMotion = a == "--reduced-motion";
        } else if (a == "--high-contrast" || a == "--no-high-contrast") {
            o.highContrast = a == "--high-contrast";
        } else if (a == "--easy-gestures" || a == "--no-easy-gestures") {
            o.easyGestures = a == "--easy-gestures";
        } else if (a == "--skip-unread" || a == "--no-skip-unread") {
            o.skipUnread = a == "--skip-unread";
        } else if (a == "--timed-choices") {
            const std::string* v = value("--timed-choices");
            if (!v) return std::nullopt;
            using View::DialogSystem::TimedChoices;
            // The words match exactly and in lower case, so Normal is refused.
            if (*v == "normal") o.timedChoices = TimedChoices::Normal;
            else if (*v == "double") o.timedChoices = TimedChoices::Double;
            else if (*v == "off") o.timedChoices = TimedChoices::Off;
            else {
                error = "--timed-choices takes normal, double or off, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--text-size") {
            const std::string* v = value("--text-size");
            if (!v) return std::nullopt;
            using View::DialogSystem::TextSize;
            // A new size needs a branch here, a word in the message below and a line in Usage().
            if (*v == "normal") o.textSize = TextSize::Normal;
            else if (*v == "large") o.textSize = TextSize::Large;
            else if (*v == "largest") o.textSize = TextSize::Largest;
            else {
                error = "--text-size takes normal, large or largest, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--plain") {
            o.plain = true;
        } else if (a == "--skip") {
            o.skip = true;
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            // Both start at 0 because from_chars leaves its output untouched when there are no
            // digits or the number overflows; the minimum of 100 then refuses the size.
            int w = 0, h = 0;
            const char* end = v->data() + v->size();
            // For 540x960 x is 3: the width is read from the first three characters and must stop
            // at the x, the height from the rest and must stop at the end. The npos test comes
            // first because the pointer arithmetic after it needs a real position. 540x960x2 fails
            // as the height stops at the second x, and 540x fails with a height of 0. Sides from
            // 100 to 16384 pass.
            const bool ok = x != std::string::npos &&
                            std::from_chars(v->data(), v->data() + x, w).ptr == v->data() + x &&
                            std::from_chars(v->data() + x + 1, end, h).ptr == end && w >= 100 && h >= 100 &&
                            w <= 16384 && h <= 16384;
            if (!ok) {
                error = "--window takes a size like 540x960, not '" + *v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--language") {
            const std::string* v = value("--language");
            if (!v) return std::nullopt;
            if (*v != "en" && *v != "ru" && *v != "pseudo") {
                error = "--language takes en, ru or pseudo, not '" + *v + "'";
                return std::nullopt;
            }
            o.language = *v;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--demo-ui") {
            o.demoUi = true;
        } else if (a == "--store") {
            o.store = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help and --version, so a bad argument beside them is still
            // an error. Acting on the two flags is left to the caller.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            // There are no positional arguments, so a bare file name ends here too.
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    // The combination checks wait for the whole command line because --watch may stand before
    // --story. Without --story the field is empty and does not end in .ink, so --watch alone is
    // refused here as well.
    if (o.watch && !o.story.ends_with(".ink")) {
        error = "--watch plays an ink source: --story STORY.ink";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    if ((!o.record.empty() || !o.replay.empty()) && o.watch) {
        error = "a session that reloads its story on every save cannot be recorded or replayed";
        return std::nullopt;
    }
    // Window is also the value when no front end was named, so --plain needs --tui or --terminal
    // written out.
    if (o.plain && o.frontEnd != FrontEnd::Terminal) {
        error = "--plain is for the terminal: use it with --tui";
        return std::nullopt;
    }
    return o;
}

}  // namespace Kalvo::App
