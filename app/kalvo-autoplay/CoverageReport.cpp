/*
 * Renders an Exploration twice, as plain text and as an HTML page, from the same small formatting
 * helpers, so both show the same wording and numbers. The route counts in `lineRoutes` and
 * `optionRoutes` run parallel to `text.lines` and `text.options`: one index names the same line or
 * option in both, and a count of 0 means never reached. Nothing here changes the exploration or
 * touches a file; the caller gets a string.
 */
#include "app/kalvo-autoplay/CoverageReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace Kalvo::Autoplay {

namespace {

std::string Duration(double seconds) {
    const long s = std::lround(seconds);
    char buf[32];
    if (seconds < 60)
        std::snprintf(buf, sizeof buf, "%.1fs", seconds);
    else
        std::snprintf(buf, sizeof buf, "%ldm %02lds", s / 60, s % 60);
    return buf;
}

// Integer division rounds down, so a gap never shows as complete: 199 of 200 is 19900 / 200 = 99%.
// An empty whole counts as fully covered, which also avoids dividing by zero.
std::string Percent(long part, long whole) {
    if (whole == 0) return "100%";
    return std::to_string(part * 100 / whole) + "%";
}

// Counts the entries that are above zero and does not add them up: {0, 3, 1} gives 2.
long Reached(const std::vector<int>& counts) {
    long n = 0;
    for (int c : counts) n += c > 0;
    return n;
}

std::string LineForm(const KalvoLint::StoryLine& line) {
    std::string out = line.text;
    for (const auto& tag : line.tags) out += " #" + tag;
    return out;
}

// Lists at most eight seeds so that a common route stays readable; ten seeds print as the first
// eight, then an ellipsis and "(10 seeds)".
std::string Seeds(const Route& r) {
    std::string out;
    for (std::size_t i = 0; i < r.seeds.size() && i < 8; ++i) out += (i ? ", " : "") + std::to_string(r.seeds[i]);
    if (r.seeds.size() > 8) out += ", … (" + std::to_string(r.seeds.size()) + " seeds)";
    return out;
}

// The answer of AdvertsShort picks the ending: 0 is affordable, a negative number means adverts
// pay nothing, and a positive one is how many adverts close the gap. With 50 spent and 30 earned
// the text says "short by 20".
std::string SpendForm(const Spend& s, int advertCoins) {
    std::string out = "episode " + std::to_string(s.episode) + ": '" + s.item + "' " + std::to_string(s.price) +
                      " coins, " + std::to_string(s.spentSoFar) + " spent so far, " + std::to_string(s.earnedByThen) +
                      " earned by then: ";
    const int adverts = s.AdvertsShort(advertCoins);
    if (adverts == 0) return out + "affordable";
    out += "short by " + std::to_string(s.spentSoFar - s.earnedByThen);
    return out + (adverts < 0 ? " (no advert pays coins)" : " (" + std::to_string(adverts) + " advert(s) make it up)");
}

std::string Taken(const Route& r) {
    std::string out;
    for (std::size_t i = 0; i < r.taken.size(); ++i) out += (i ? " / " : "") + r.taken[i];
    return out;
}

// Works byte by byte, which leaves UTF-8 text whole, since the bytes of a multi-byte character
// never equal these ASCII signs. Single quotes pass unchanged, so the result does not fit inside a
// single-quoted attribute.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A negative `question` means the option has no question line. It must be tested before indexing;
// the question is then empty, and OptionPlace falls back to the option's own path.
std::string OptionQuestion(const Exploration& e, const KalvoLint::StoryOption& o) {
    return o.question >= 0 ? e.text.lines[o.question].text : std::string();
}

std::string OptionPlace(const Exploration& e, const KalvoLint::StoryOption& o) {
    return o.question >= 0 ? e.text.lines[o.question].Place() : o.path;
}

// Seeds that led to the same route are grouped under it, so the seed total is summed over the
// routes and can be larger than their number.
std::string Header(const Exploration& e, const std::string& storyName) {
    long seeds = 0;
    for (const Route& r : e.routes) seeds += static_cast<long>(r.seeds.size());
    std::ostringstream out;
    out << "Branch coverage of " << storyName << ": " << seeds << " seed(s), " << e.routes.size() << " distinct route(s)\n";
    out << "lines: " << Reached(e.lineRoutes) << " of " << e.lineRoutes.size() << " reached ("
        << Percent(Reached(e.lineRoutes), static_cast<long>(e.lineRoutes.size())) << ")\n";
    out << "options: " << Reached(e.optionRoutes) << " of " << e.optionRoutes.size() << " reached ("
        << Percent(Reached(e.optionRoutes), static_cast<long>(e.optionRoutes.size())) << ")\n";
    out << "reading time: " << kWordsPerMinute << " words a minute, " << kSecondsPerTap << " s a tap a line, "
        << kTitleSeconds << " s a title card\n";
    out << "inventory tests: answered by the seed, with yes or no, or with one of the texts the story compares"
           " the answer with\n";
    if (e.economy)
        out << "a player who never pays: " << e.coins.start << " coins to start, " << e.coins.daily << " a day (one episode a day), "
            << e.coins.chapterComplete << " an episode finished, " << e.coins.advert << " an advert\n";
    return out.str();
}

}  // namespace

std::string CoverageText(const Exploration& e, const std::string& storyName) {
    std::ostringstream out;
    out << Header(e, storyName);
    out << "\nlines never reached:\n";
    for (std::size_t i = 0; i < e.lineRoutes.size(); ++i)
        if (e.lineRoutes[i] == 0) out << "  " << e.text.lines[i].Place() << ": " << LineForm(e.text.lines[i]) << "\n";
    out << "\noptions never taken:\n";
    for (std::size_t i = 0; i < e.optionRoutes.size(); ++i)
        if (e.optionRoutes[i] == 0) {
            const auto& o = e.text.options[i];
            out << "  " << OptionPlace(e, o) << ": [" << o.text << "] after \"" << OptionQuestion(e, o) << "\"\n";
        }
    out << "\nroutes:\n";
    // Routes are numbered from 1 in stored order, here and in the HTML table, so a route number
    // means the same in both reports.
    for (std::size_t i = 0; i < e.routes.size(); ++i) {
        const Route& r = e.routes[i];
        out << "  route " << i + 1 << " (seed " << Seeds(r) << "): " << r.lines << " lines, " << r.picks.size()
            << " choices, " << r.episodesEnded << " episode(s) ended, reading " << Duration(r.readingSeconds) << ", end: " << r.end
            << "\n    took: " << Taken(r) << "\n";
        // Everything below this in the loop belongs to the economy; output meant for each route
        // has to go above it.
        if (!e.economy) continue;
        int cost = 0;
        for (const Spend& s : r.spends) cost += s.price;
        out << "    coins: " << cost << (r.spends.empty() ? " (no premium option taken)" : "") << "\n";
        for (const Spend& s : r.spends) out << "    " << SpendForm(s, e.coins.advert) << "\n";
    }
    return out.str();
}

// Text from the story or its name passes through Escaped on its way into the page, while numbers
// and fixed markup are written directly. A new text column needs the same treatment.
std::string CoverageHtml(const Exploration& e, const std::string& storyName) {
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Coverage of " << Escaped(storyName)
        << "</title>\n<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
           "td,th{border:1px solid #ccc;padding:2px 6px;text-align:left}.never{background:#fdd}.reached{background:#dfd}"
           "</style></head><body>\n";
    // The header is escaped as a whole because it contains the story name, and <pre> keeps its
    // line breaks.
    out << "<h1>Coverage of " << Escaped(storyName) << "</h1>\n<pre>" << Escaped(Header(e, storyName)) << "</pre>\n";
    out << "<h2>Lines</h2>\n<table><tr><th>place</th><th>line</th><th>routes</th></tr>\n";
    for (std::size_t i = 0; i < e.lineRoutes.size(); ++i)
        out << "<tr class=\"" << (e.lineRoutes[i] ? "reached" : "never") << "\"><td>" << Escaped(e.text.lines[i].Place())
            << "</td><td>" << Escaped(LineForm(e.text.lines[i])) << "</td><td>" << e.lineRoutes[i] << "</td></tr>\n";
    out << "</table>\n<h2>Options</h2>\n<table><tr><th>place</th><th>question</th><th>option</th><th>routes</th></tr>\n";
    for (std::size_t i = 0; i < e.optionRoutes.size(); ++i) {
        const auto& o = e.text.options[i];
        out << "<tr class=\"" << (e.optionRoutes[i] ? "reached" : "never") << "\"><td>" << Escaped(OptionPlace(e, o))
            << "</td><td>" << Escaped(OptionQuestion(e, o)) << "</td><td>" << Escaped(o.text) << "</td><td>"
            << e.optionRoutes[i] << "</td></tr>\n";
    }
    // The two economy headings depend on the same flag as the two cells in each row below;
    // changing one without the other shifts the columns.
    out << "</table>\n<h2>Routes</h2>\n<table><tr><th>route</th><th>seeds</th><th>options taken</th><th>lines</th><th>choices</th>"
           "<th>episodes ended</th><th>reading</th><th>end</th>"
        << (e.economy ? "<th>coins</th><th>premium options</th>" : "") << "</tr>\n";
    for (std::size_t i = 0; i < e.routes.size(); ++i) {
        const Route& r = e.routes[i];
        out << "<tr><td>" << i + 1 << "</td><td>" << Escaped(Seeds(r)) << "</td><td>" << Escaped(Taken(r)) << "</td><td>" << r.lines << "</td><td>" << r.picks.size()
            << "</td><td>" << r.episodesEnded << "</td><td>" << Duration(r.readingSeconds) << "</td><td>" << Escaped(r.end)
            << "</td>";
        if (e.economy) {
            int cost = 0;
            std::string spends;
            for (const Spend& s : r.spends) {
                cost += s.price;
                // Each spend is escaped before the <br> is joined on; escaping the joined string
                // would show the break as text.
                spends += (spends.empty() ? "" : "<br>") + Escaped(SpendForm(s, e.coins.advert));
            }
            out << "<td>" << cost << "</td><td>" << spends << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n</body></html>\n";
    return out.str();
}

}  // namespace Kalvo::Autoplay
