#pragma once
// The DejaVu fonts through SDL2_ttf: the fonts the painter draws with, opened once per pixel size,
// and their widths for the text layout. The window, the screenshots and the headless layout all
// measure with it, so a text breaks into the same lines wherever it is laid out.
#include <map>
#include <string>
#include <tuple>

#include "engine/render/FontDir.h"
#include "engine/ui/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class TtfTextMetrics final : public TextMetrics {
public:
    // Starts SDL_ttf at the first font, for as long as it lives.
    explicit TtfTextMetrics(std::string fontDir = kFontDir);
    ~TtfTextMetrics() override;
    TtfTextMetrics(const TtfTextMetrics&) = delete;
    TtfTextMetrics& operator=(const TtfTextMetrics&) = delete;

    float Width(std::string_view text, const TextStyle& style) override;
    // The font for a pixel size, rounded as drawn; null when its file does not open.
    TTF_Font* Font(float pixelSize, bool bold, bool mono);

private:
    std::string _fontDir;
    bool _ttf = false, _failed = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;  // (size, bold, mono)
};

}  // namespace Engine
