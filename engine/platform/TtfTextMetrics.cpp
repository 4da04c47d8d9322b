/*
 * Measures text with SDL_ttf fonts that are opened on demand and cached by rounded size, weight
 * and family. Width() goes through Font() unless the style sets a fixed advance per letter.
 */
#include "engine/platform/TtfTextMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {

TtfTextMetrics::TtfTextMetrics(std::string fontDir) : _fontDir(std::move(fontDir)) {}

TtfTextMetrics::~TtfTextMetrics() {
    if (!_ttf) return;
    for (auto& [k, f] : _fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();  // counted: the renderers' own starts stay
}

TTF_Font* TtfTextMetrics::Font(float pixelSize, bool bold, bool mono) {
    // A failed start is remembered and not retried.
    if (!_ttf && !_failed) {
        _ttf = TTF_Init() == 0;
        _failed = !_ttf;
    }
    if (!_ttf) return nullptr;
    const int size = std::max(4, static_cast<int>(std::lround(pixelSize)));
    const auto key = std::make_tuple(size, bold, mono);
    // A font that failed to open is cached as null, so its error is logged once.
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::string file = mono ? (bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf")
                                  : (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont((_fontDir + "/" + file).c_str(), size);
    if (!f) SDL_Log("font %s: %s", file.c_str(), TTF_GetError());
    return _fonts[key] = f;
}

float TtfTextMetrics::Width(std::string_view text, const TextStyle& style) {
    if (text.empty()) return 0;
    if (style.monospace > 0) {
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "é" is C3 A9 and
        // counts once.
        const auto letters = std::count_if(text.begin(), text.end(),
                                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        return style.monospace * static_cast<float>(letters);
    }
    TTF_Font* font = Font(style.size, style.bold, false);
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

}  // namespace Engine
