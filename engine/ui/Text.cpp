#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Text);

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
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

void Text::Fields(Visitor& v) {
    Graphic::Fields(v);
    v("text", _text)("fontSize", _fontSize)("bold", _bold)("alignment", alignment)("wrap", wrap)("richText",
                                                                                                 richText);
    if (v.Reading()) _runs.reset();
}

std::string Text::plainText() const { return richText ? RichText::PlainText(_text) : _text; }

const std::shared_ptr<const std::vector<TextRun>>& Text::runs() {
    const bool colorChanged = _parsedColor.r != color.r || _parsedColor.g != color.g || _parsedColor.b != color.b ||
                              _parsedColor.a != color.a;
    if (!_runs || colorChanged) {
        TextStyle base;
        base.color = {color.r, color.g, color.b, 1};
        base.size = _fontSize;
        base.bold = _bold;
        if (richText) {
            _runs = std::make_shared<const std::vector<TextRun>>(RichText::Parse(_text, base));
        } else {
            _runs = std::make_shared<const std::vector<TextRun>>(
                std::vector<TextRun>{{TextRun::Kind::Text, _text, base}});
        }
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
    c.color = {1, 1, 1, a};
    c.runs = runs();
    c.alignment = alignment;
    c.wrap = wrap;
    c.source = reinterpret_cast<std::uintptr_t>(&gameObject());
}

}  // namespace Engine
