#pragma once
// Rich-text markup: <color=name|#hex>, <b>, <size=N>, <br>, <sprite name="x">, <mspace=N[em]>.
// Parsed into runs of one style each; unknown or malformed tags stay as literal text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct TextStyle {
    Color color{1, 1, 1, 1};
    bool bold = false;
    float size = 24;
    float monospace = 0;  // fixed advance per character in pixels; 0 = proportional
};

struct TextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // the characters, or the sprite's name
    TextStyle style;
};

namespace RichText {

std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base);
// The text a reader hears: tags removed, <br> as a new line, sprites as "[name]".
std::string PlainText(std::string_view markup);
// A colour by name ("red", "grey", ...) or hex ("#RGB", "#RRGGBB", "#RRGGBBAA"); false if neither.
bool ParseColor(std::string_view text, Color& out);

}  // namespace RichText

}  // namespace Engine
