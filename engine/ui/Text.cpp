/*
 * Parses a text element into styled runs and caches them until they are next needed in another
 * form. Setters drop the cache, while runs() itself notices a changed colour or text-size scale
 * and rebuilds. The partial reveal is applied to the parsed runs by making later letters
 * transparent, so Emit still passes on the entire text.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Text);

namespace {
float gSizeScale = 1;
}

float Text::SizeScale() { return gSizeScale; }
// One factor shared by every text. No cache is dropped here, as runs() compares the scale it last
// used; zero or less falls back to 1.
void Text::SetSizeScale(float scale) { gSizeScale = scale > 0 ? scale : 1; }
float Text::shownFontSize() const { return followsTextSize ? _fontSize * gSizeScale : _fontSize; }

void Text::SetText(std::string text) {
    // Setting the same text again keeps a reveal in progress.
    if (text == _text) return;
    _text = std::move(text);
    _visible = -1;  // a new text shows whole unless it is revealed again
    _runs.reset();
}

void Text::SetFontSize(float size) {
    _fontSize = size;
    _runs.reset();
}

void Text::SetBold(bool bold) {
    _bold = bold;
    _runs.reset();
}

void Text::SetVisibleCharacters(int count) {
    // Every negative count becomes -1, so the comparison below sees them as equal.
    if (count < 0) count = -1;
    if (count == _visible) return;
    _visible = count;
    _runs.reset();
}

namespace {

// UTF-8 continuation bytes have the top bits 10, so skipping them counts a two-byte letter once.
bool IsLetterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

int Letters(const TextRun& run) {
    if (run.kind == TextRun::Kind::Sprite) return 1;
    if (run.kind != TextRun::Kind::Text) return 0;
    int n = 0;
    for (char c : run.text) n += IsLetterStart(c);
    return n;
}

// Keeps the first `visible` letters as they are and makes the others transparent.
std::vector<TextRun> Reveal(std::vector<TextRun> runs, int visible) {
    std::vector<TextRun> out;
    // At most one run is cut in two, hence one extra place.
    out.reserve(runs.size() + 1);
    for (TextRun& run : runs) {
        const int letters = Letters(run);
        if (visible >= letters) {
            visible -= letters;
            out.push_back(std::move(run));
            continue;
        }
        if (visible > 0 && run.kind == TextRun::Kind::Text) {
            std::size_t cut = 0;
            // Stops at the first byte of the first hidden letter, so no UTF-8 sequence is split.
            // With 3 visible, "Hello" becomes "Hel" and a transparent "lo".
            for (int seen = 0; cut < run.text.size(); ++cut)
                if (IsLetterStart(run.text[cut]) && seen++ == visible) break;
            TextRun shown = run;
            shown.text.resize(cut);
            run.text.erase(0, cut);
            out.push_back(std::move(shown));
        }
        visible = 0;
        run.style.color.a = 0;
        out.push_back(std::move(run));
    }
    return out;
}

}  // namespace

int Text::characterCount() {
    int n = 0;
    // A reveal in progress does not alter the count, since hidden letters remain in the runs.
    for (const TextRun& run : *runs()) n += Letters(run);
    return n;
}

void Text::Fields(Visitor& v) {
    Graphic::Fields(v);
    v("text", _text)("fontSize", _fontSize)("bold", _bold)("alignment", alignment)("wrap", wrap)("richText",
                                                                                                 richText)(
        "followsTextSize", followsTextSize);
    if (v.Reading()) _runs.reset();
}

std::string Text::plainText() const { return richText ? RichText::PlainText(_text) : _text; }

const std::shared_ptr<const std::vector<TextRun>>& Text::runs() {
    const bool colorChanged = _parsedColor.r != color.r || _parsedColor.g != color.g || _parsedColor.b != color.b ||
                              _parsedColor.a != color.a;
    const float scale = followsTextSize ? gSizeScale : 1;
    if (!_runs || colorChanged || scale != _parsedScale) {
        TextStyle base;
        // Alpha is left at 1 because Emit applies the element's alpha to the whole command; using
        // it here as well would count it twice.
        base.color = {color.r, color.g, color.b, 1};
        base.size = _fontSize;
        base.bold = _bold;
        std::vector<TextRun> parsed =
            richText ? RichText::Parse(_text, base) : std::vector<TextRun>{{TextRun::Kind::Text, _text, base}};
        // Sizes set in the markup follow the player's text size as the base size does.
        if (scale != 1)
            for (TextRun& run : parsed) {
                // Scaling after parsing treats all sizes alike: at 1.5, a tag of size 20 becomes
                // 30, and 50% of a base of 36 becomes 27.
                run.style.size *= scale;
                run.style.monospace *= scale;
            }
        _parsedScale = scale;
        if (_visible >= 0) parsed = Reveal(std::move(parsed), _visible);
        // A rebuild makes a new list and never edits the old one, so a holder of the earlier
        // pointer keeps its runs intact.
        _runs = std::make_shared<const std::vector<TextRun>>(std::move(parsed));
        _parsedColor = color;
    }
    return _runs;
}

void Text::Emit(DrawList& out, const ScreenRect& rect, const ScreenRect& clip, float alpha) {
    const float a = color.a * alpha * _rendererAlpha;
    if (a <= 0 || _text.empty()) return;
    DrawCommand& c = out.commands.emplace_back();
    c.kind = DrawCommand::Kind::Text;
    c.rect = rect;
    c.clip = clip;
    // White leaves the colours to the runs and carries only the overall alpha.
    c.color = {1, 1, 1, a};
    c.runs = runs();
    c.alignment = alignment;
    c.wrap = wrap;
    c.source = reinterpret_cast<std::uintptr_t>(&gameObject());
}

}  // namespace Engine
