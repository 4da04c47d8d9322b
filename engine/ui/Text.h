#pragma once
// A text element with rich-text markup, parsed once per change of its text or style.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace Engine {

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool bold() const { return _bold; }
    void SetBold(bool bold);
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    // Whether the player's text size scales this text (reading texts do, fixed labels do not).
    bool followsTextSize = false;

    // The player's text size, a factor on every text that follows it.
    static float SizeScale();
    static void SetSizeScale(float scale);
    // The size the text is set in: its font size, times the player's where it follows it.
    float shownFontSize() const;

    // How many letters (sprites count as one) are drawn; the rest keep their place unseen, so the
    // line's layout does not move while it is revealed. -1 draws them all; a new text resets it.
    int visibleCharacters() const { return _visible; }
    void SetVisibleCharacters(int count);
    // The letters of the text, as visibleCharacters counts them.
    int characterCount();

    // The text without markup, as a reader hears it.
    std::string plainText() const;
    const std::shared_ptr<const std::vector<TextRun>>& runs();

    void Fields(Visitor& v) override;
    void Emit(DrawList& out, const ScreenRect& rect, const ScreenRect& clip, float alpha) override;

private:
    std::string _text;
    float _fontSize = 36;
    float _parsedScale = 1;
    bool _bold = false;
    int _visible = -1;
    Color _parsedColor{-1, -1, -1, -1};
    std::shared_ptr<const std::vector<TextRun>> _runs;
};

}  // namespace Engine
