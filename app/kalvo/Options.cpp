#include "app/kalvo/Options.h"

#include <charconv>

namespace Kalvo::App {

std::string Usage() {
    return "usage: kalvo [--headless | --tui] [--frames N] [--data-dir DIR] [--content-dir DIR] [--demo-ui]\n"
           "             [--store] [--story STORY.json | --story STORY.ink --watch] [--screenshot FILE.png]\n"
           "             [--help] [--version]\n"
           "  --headless         run without a window on a virtual clock\n"
           "  --tui              play in the terminal (texts and numbered buttons)\n"
           "  --frames N         stop after N frames and exit 0\n"
           "  --data-dir DIR     keep saves in DIR instead of the per-user data folder\n"
           "  --content-dir DIR  read the content pack from DIR\n"
           "  --demo-ui          show the interface demo scene\n"
           "  --store            open the in-app store; the game ends when it closes\n"
           "  --story FILE       play one compiled story on the dialog screen, from the data\n"
           "                     folder's restore point when there is one\n"
           "  --watch            with --story STORY.ink: compile the source, play it, and on every save\n"
           "                     compile it again and play on from where the story was\n"
           "  --screenshot FILE  write what the screen shows when the program ends as a PNG\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto frontEnd = [&](FrontEnd f) {
            if (o.frontEnd != FrontEnd::Window && o.frontEnd != f) {
                error = "--headless and --tui cannot be used together";
                return false;
            }
            o.frontEnd = f;
            return true;
        };
        if (a == "--headless") {
            if (!frontEnd(FrontEnd::Headless)) return std::nullopt;
        } else if (a == "--tui") {
            if (!frontEnd(FrontEnd::Terminal)) return std::nullopt;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            long long n = -1;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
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
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--demo-ui") {
            o.demoUi = true;
        } else if (a == "--store") {
            o.store = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.watch && !o.story.ends_with(".ink")) {
        error = "--watch plays an ink source: --story STORY.ink";
        return std::nullopt;
    }
    return o;
}

}  // namespace Kalvo::App
