/*
 * Breaks styled runs into lines and sums their size. Lines does the breaking in whatever unit its
 * sizes and width share, while Measure calls it at pixel size and converts the result back to
 * units.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace Engine {

namespace {
// Holds the one shared owner; the raw pointer from Current stays valid only while that owner keeps
// the object.
std::shared_ptr<TextMetrics>& Installed() {
    static std::shared_ptr<TextMetrics> metrics;
    return metrics;
}
}  // namespace

TextMetrics* TextMetrics::Current() { return Installed().get(); }
void TextMetrics::Install(std::shared_ptr<TextMetrics> metrics) { Installed() = std::move(metrics); }

namespace TextLayout {

std::vector<TextLine> Lines(const std::vector<TextRun>& runs, float width, bool wrap, TextMetrics& metrics) {
    // Starting with one line keeps `lines.back()` valid; no runs at all give a single line of zero
    // height.
    std::vector<TextLine> lines(1);
    auto newLine = [&](float size) {
        lines.emplace_back();
        lines.back().height = LineHeight(size);
    };
    for (const auto& run : runs) {
        lines.back().height = std::max(lines.back().height, LineHeight(run.style.size));
        if (run.kind == TextRun::Kind::LineBreak) {
            // The new line takes the break's size, so an empty line still has height.
            newLine(run.style.size);
            continue;
        }
        if (run.kind == TextRun::Kind::Sprite) {
            const float w = run.style.size;
            // An item wider than the box stays on an empty line instead of leaving a blank one
            // above it.
            if (wrap && lines.back().width + w > width && lines.back().width > 0) newLine(run.style.size);
            lines.back().pieces.push_back({&run, run.text, w});
            lines.back().width += w;
            continue;
        }
        // Words stay whole; a line breaks at the space before a word that does not fit.
        std::size_t i = 0;
        while (i < run.text.size()) {
            std::size_t j = run.text.find(' ', i);
            // A word keeps its following space: "a bc" splits into "a " and "bc".
            j = j == std::string::npos ? run.text.size() : j + 1;
            std::string word = run.text.substr(i, j - i);
            const float w = metrics.Width(word, run.style);
            if (wrap && lines.back().width + w > width && lines.back().width > 0) newLine(run.style.size);
            auto& pieces = lines.back().pieces;
            if (!pieces.empty() && pieces.back().run == &run) {
                pieces.back().text += word;
                pieces.back().width += w;
            } else {
                pieces.push_back({&run, std::move(word), w});
            }
            lines.back().width += w;
            i = j;
        }
    }
    return lines;
}

Extent Measure(const std::vector<TextRun>& runs, float width, bool wrap, float scale, TextMetrics& metrics) {
    if (scale <= 0) scale = 1;
    // The pieces point into this copy, so it must outlive the loop below.
    std::vector<TextRun> scaled = runs;
    for (TextRun& r : scaled) {
        r.style.size *= scale;
        r.style.monospace *= scale;
    }
    Extent e;
    for (const TextLine& l : Lines(scaled, width * scale, wrap, metrics)) {
        // A line's trailing space takes no room.
        float w = l.width;
        if (!l.pieces.empty() && l.pieces.back().text.ends_with(' '))
            w -= metrics.Width(" ", l.pieces.back().run->style);
        e.width = std::max(e.width, w);
        e.height += l.height;
    }
    e.width /= scale;
    e.height /= scale;
    return e;
}

}  // namespace TextLayout

}  // namespace Engine
