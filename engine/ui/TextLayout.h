#pragma once
// Where the words of a text fall: lines broken at spaces to a width, with each piece's advance,
// measured by the installed font metrics. The painter draws with it and the UI's layout sizes
// panels with it, so a panel grows exactly as far as its drawn text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace Engine {

// How wide a text is set in a style, in pixels. The platform installs the fonts' own metrics.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Width(std::string_view text, const TextStyle& style) = 0;

    // The metrics the layout uses; null until a platform installs some.
    static TextMetrics* Current();
    static void Install(std::shared_ptr<TextMetrics> metrics);
};

struct TextLine {
    struct Piece {
        const TextRun* run;
        std::string text;
        float width;
    };
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

namespace TextLayout {

inline float LineHeight(float size) { return size * 1.2f; }

// The lines of `runs` (sizes in pixels) in a box `width` wide; with `wrap` off, only line breaks
// start new lines. The runs must outlive the lines.
std::vector<TextLine> Lines(const std::vector<TextRun>& runs, float width, bool wrap, TextMetrics& metrics);

struct Extent {
    float width = 0;   // of the widest line
    float height = 0;  // of all lines
};
// The size the runs take set at `scale` pixels per unit, in units: the painter's lines at the
// pixel size, so rounding to whole font sizes counts as it does on screen.
Extent Measure(const std::vector<TextRun>& runs, float width, bool wrap, float scale, TextMetrics& metrics);

}  // namespace TextLayout

}  // namespace Engine
