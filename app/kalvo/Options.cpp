#include "app/kalvo/Options.h"

#include <charconv>

namespace Kalvo::App {

std::string Usage() {
    return "usage: kalvo [options]   (no option: the game in a window, or in the terminal without a display)\n"
           "  --data-dir DIR      keep saves and the reminder schedule in DIR instead of the per-user folder\n"
           "  --window WxH        open the window at W x H points (default: the stage fitted to the display)\n"
           "  --fullscreen        fill the display\n"
           "  --tui, --terminal   play in the terminal (texts and numbered buttons, q quits)\n"
           "  --headless          run without a window on a virtual clock\n"
           "  --language ID       interface and story language: en or ru (default: the player's own)\n"
           "  --fast              fast mode: lines are tapped through on their own, time runs faster\n"
           "  --fresh             forget the saves and settings first, as on a first start\n"
           "  --story FILE        play one compiled story on the dialog screen, from the data\n"
           "                      folder's restore point when there is one\n"
           "  --screenshot FILE   write what the screen shows when the program ends as a PNG\n"
           "  --frames N          stop after N frames and exit 0\n"
           "  --content-dir DIR   read the content pack from DIR\n"
           "  --demo-ui           show the interface demo scene\n"
           "  --help, --version\n";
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
        } else if (a == "--tui" || a == "--terminal") {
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
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (!v) return std::nullopt;
            const auto x = v->find('x');
            int w = 0, h = 0;
            const char* end = v->data() + v->size();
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
            if (*v != "en" && *v != "ru") {
                error = "--language takes en or ru, not '" + *v + "'";
                return std::nullopt;
            }
            o.language = *v;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--demo-ui") {
            o.demoUi = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace Kalvo::App
