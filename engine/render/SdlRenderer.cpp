/*
 * Shows draw lists in an SDL window and turns SDL's events into the engine's input events. Create
 * starts the libraries and opens the window; Present draws a list, shows it and keeps a copy,
 * which Screenshot draws again to read the pixels back. Drawing and input events use drawable
 * pixels, while SDL reports the mouse in window points, so Poll converts. Impl owns the window,
 * the renderer and the caches of fonts, sprites and rendered strings.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {

// Clamps, then rounds to the nearest step: 0.5 gives 128 and 1.7 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// One line of laid-out text. A piece points at its run in the draw command, so lines must not
// outlive the command's runs; the text is a copy because one run may be split over several lines.
struct Line {
    struct Piece {
        const TextRun* run;
        std::string text;
        float width;
    };
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

}  // namespace

struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlOptions options;
    int drawW = 0, drawH = 0;  // drawable size in pixels
    int winW = 0, winH = 0;    // window size in points
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts;  // (size, bold, mono)
    std::map<std::string, SDL_Texture*> sprites;
    struct TextKey {
        std::string text;
        int size;
        bool bold, mono;
        bool operator<(const TextKey& o) const {
            return std::tie(text, size, bold, mono) < std::tie(o.text, o.size, o.bold, o.mono);
        }
    };
    std::map<TextKey, SDL_Texture*> texts;  // white glyphs, tinted when drawn
    DrawList last;

    // Textures go before their renderer, the renderer before its window, and fonts before SDL_ttf
    // shuts down. This also runs when Create gives up halfway, so the window and renderer may
    // still be null.
    ~Impl() {
        for (auto& [k, t] : texts) SDL_DestroyTexture(t);
        for (auto& [k, t] : sprites)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        if (TTF_WasInit()) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The two sizes differ on high-density displays: a window 540 points wide may be 1080 pixels
    // wide, which makes scaleX 2.
    void UpdateSize() {
        SDL_GetWindowSize(window, &winW, &winH);
        SDL_GetRendererOutputSize(renderer, &drawW, &drawH);
    }
    float scaleX() const { return winW > 0 ? static_cast<float>(drawW) / winW : 1.f; }
    float scaleY() const { return winH > 0 ? static_cast<float>(drawH) / winH : 1.f; }

    TTF_Font* Font(float pixelSize, bool bold, bool mono) {
        // Sizes are rounded to whole pixels and never fall below 4, so 14.2 and 13.8 share one
        // font.
        const int size = std::max(4, static_cast<int>(std::lround(pixelSize)));
        auto key = std::make_tuple(size, bold, mono);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        std::string file = mono ? (bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf")
                                : (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        TTF_Font* f = TTF_OpenFont((options.fontDir + "/" + file).c_str(), size);
        if (!f) SDL_Log("font %s: %s", file.c_str(), TTF_GetError());
        // A failed open is stored as null, so it is logged once per key and not tried again.
        return fonts[key] = f;
    }

    SDL_Texture* Sprite(const std::string& name) {
        if (options.spriteDir.empty() || name.empty()) return nullptr;
        auto it = sprites.find(name);
        if (it != sprites.end()) return it->second;
        SDL_Texture* t = IMG_LoadTexture(renderer, (options.spriteDir + "/" + name + ".png").c_str());
        // A missing file is remembered as null too, which spares a disk access on each later draw.
        return sprites[name] = t;
    }

    // Returns the cached texture of a string, rendering it on first use, or null when that fails.
    // Colour is not part of the key, since Blit tints the white glyphs. The texture is good only
    // until the next call, which may empty the cache, so callers draw it at once.
    SDL_Texture* Text(const std::string& text, const TextStyle& style) {
        TextKey key{text, static_cast<int>(std::lround(style.size)), style.bold, style.monospace > 0};
        auto it = texts.find(key);
        if (it != texts.end()) return it->second;
        // Changing text, such as a counter, would grow the cache without end; past 2048 entries it
        // is emptied and refilled as strings are drawn.
        if (texts.size() > 2048) {
            for (auto& [k, t] : texts) SDL_DestroyTexture(t);
            texts.clear();
        }
        TTF_Font* font = Font(style.size, style.bold, style.monospace > 0);
        if (!font) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        return texts[key] = t;
    }

    // Fixed-width text counts characters times the advance, as DrawText steps: five characters at
    // 12 make 60. Other text is measured by SDL_ttf; without a font the width is 0, so such words
    // do not cause a wrap.
    float Measure(const std::string& text, const TextStyle& style) {
        if (text.empty()) return 0;
        if (style.monospace > 0) return style.monospace * static_cast<float>(CodePoints(text));
        TTF_Font* font = Font(style.size, style.bold, false);
        int w = 0, h = 0;
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    }

    static std::size_t CodePoints(const std::string& s) {
        return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
            // Counts the bytes that do not continue a UTF-8 character: "é" is two bytes but counts
            // once.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }

    // Splits the command's runs into lines. Without wrapping only a LineBreak run starts a new
    // one. With a width of 100, words of 60, 30 and 20 put the first two on one line (90) and the
    // third on the next, as 110 is too wide.
    std::vector<Line> Layout(const DrawCommand& c) {
        std::vector<Line> lines(1);
        auto newLine = [&] { lines.emplace_back(); };
        if (!c.runs) return lines;
        for (const auto& run : *c.runs) {
            // The largest run that starts on a line sets its height: sizes 20 and 30 give 36.
            lines.back().height = std::max(lines.back().height, run.style.size * 1.2f);
            if (run.kind == TextRun::Kind::LineBreak) {
                newLine();
                // Gives the new line a height even if nothing follows, so two breaks in a row
                // leave a blank line.
                lines.back().height = run.style.size * 1.2f;
                continue;
            }
            if (run.kind == TextRun::Kind::Sprite) {
                // An inline sprite is a square as wide as the font size.
                const float w = run.style.size;
                if (c.wrap && lines.back().width + w > c.rect.w && lines.back().width > 0) newLine();
                lines.back().pieces.push_back({&run, run.text, w});
                lines.back().width += w;
                continue;
            }
            // Words stay whole; a line breaks at the space before a word that does not fit.
            std::size_t i = 0;
            while (i < run.text.size()) {
                std::size_t j = run.text.find(' ', i);
                // A word keeps its trailing space, which counts towards the width: "a b" splits
                // into "a " and "b".
                j = j == std::string::npos ? run.text.size() : j + 1;
                std::string word = run.text.substr(i, j - i);
                float w = Measure(word, run.style);
                // A line that is still empty takes the word even when it is too wide; wrapping
                // would only leave a blank line above it.
                if (c.wrap && lines.back().width + w > c.rect.w && lines.back().width > 0) {
                    newLine();
                    lines.back().height = run.style.size * 1.2f;
                }
                auto& pieces = lines.back().pieces;
                // Words of one run on the same line are joined, so DrawText can draw them as one
                // string.
                if (!pieces.empty() && pieces.back().run == &run) {
                    pieces.back().text += word;
                    pieces.back().width += w;
                } else {
                    pieces.push_back({&run, word, w});
                }
                lines.back().width += w;
                i = j;
            }
        }
        return lines;
    }

    void DrawText(const DrawCommand& c) {
        auto lines = Layout(c);
        float total = 0;
        for (auto& l : lines) total += l.height;
        // The alignment counts row by row through a 3 x 3 grid: 5 gives row 1 and column 2, the
        // middle of the right edge.
        const int a = static_cast<int>(c.alignment);
        const int row = a / 3, col = a % 3;
        // Text taller than its box gets a negative offset: centring 140 in 100 starts 20 above the
        // box.
        float y = c.rect.y + (row == 0 ? 0 : row == 1 ? (c.rect.h - total) / 2 : c.rect.h - total);
        for (auto& l : lines) {
            float x = c.rect.x + (col == 0 ? 0 : col == 1 ? (c.rect.w - l.width) / 2 : c.rect.w - l.width);
            for (auto& p : l.pieces) {
                const TextStyle& st = p.run->style;
                // The command's colour only adds its alpha to text; red, green and blue come from
                // the run's style. Two alphas of 0.5 give 64.
                const Uint8 alpha = Byte(st.color.a * c.color.a);
                if (p.run->kind == TextRun::Kind::Sprite) {
                    SDL_FRect dst{x, y + (l.height - st.size) / 2, st.size, st.size};
                    if (SDL_Texture* t = Sprite(p.text)) {
                        SDL_SetTextureAlphaMod(t, alpha);
                        // The texture is shared with Draw, whose tint would otherwise still be on
                        // it.
                        SDL_SetTextureColorMod(t, 255, 255, 255);
                        SDL_RenderCopyF(renderer, t, nullptr, &dst);
                    } else {
                        // Without a texture, a filled square marks the sprite's place.
                        SDL_SetRenderDrawColor(renderer, 240, 200, 40, alpha);
                        SDL_RenderFillRectF(renderer, &dst);
                    }
                } else if (st.monospace > 0) {
                    // Fixed advance: every character centred in its cell.
                    std::size_t i = 0;
                    while (i < p.text.size()) {
                        std::size_t n = 1;
                        // Takes in the continuation bytes, so a multi-byte character is rendered
                        // whole.
                        while (i + n < p.text.size() && (static_cast<unsigned char>(p.text[i + n]) & 0xC0) == 0x80)
                            ++n;
                        std::string ch = p.text.substr(i, n);
                        if (SDL_Texture* t = Text(ch, st)) Blit(t, st, alpha, x + st.monospace / 2, y, l.height, true);
                        // Advances even when the character could not be rendered, which keeps the
                        // columns aligned.
                        x += st.monospace;
                        i += n;
                    }
                    // x has already moved past each character; adding the piece's width as well
                    // would count it twice.
                    continue;
                } else if (SDL_Texture* t = Text(p.text, st)) {
                    Blit(t, st, alpha, x, y, l.height, false);
                }
                x += p.width;
            }
            y += l.height;
        }
    }

    // Draws a string's texture at its own pixel size, centred vertically in the line. With
    // `centred` set, x is the middle of the glyph, otherwise its left edge.
    void Blit(SDL_Texture* t, const TextStyle& st, Uint8 alpha, float x, float y, float lineH, bool centred) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // Colour and alpha stay on the cached texture after a draw, so both are set before each
        // copy.
        SDL_SetTextureColorMod(t, Byte(st.color.r), Byte(st.color.g), Byte(st.color.b));
        SDL_SetTextureAlphaMod(t, alpha);
        SDL_FRect dst{centred ? x - tw / 2.f : x, y + (lineH - th) / 2, static_cast<float>(tw),
                      static_cast<float>(th)};
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
    }

    // Clears to black and paints the commands in list order, so later ones cover earlier ones. It
    // does not present, which lets Screenshot use it too.
    void Draw(const DrawList& list) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const auto& c : list.commands) {
            if (c.clip.empty()) continue;
            SDL_Rect clip{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                          static_cast<int>(std::ceil(c.clip.w)), static_cast<int>(std::ceil(c.clip.h))};
            SDL_RenderSetClipRect(renderer, &clip);
            if (c.kind == DrawCommand::Kind::Text) {
                DrawText(c);
                continue;
            }
            SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
            float fill = std::clamp(c.fillAmount, 0.f, 1.f);
            // A vertical fill grows from the bottom: a height of 200 at 0.25 moves the top down by
            // 150 and leaves 50. A horizontal one grows from the left.
            if (c.fillVertical) {
                dst.y += dst.h * (1 - fill);
                dst.h *= fill;
            } else {
                dst.w *= fill;
            }
            // Null both for plain rectangles and for sprites that could not be loaded; either is
            // drawn as a filled rectangle.
            SDL_Texture* t = c.kind == DrawCommand::Kind::Sprite ? Sprite(c.sprite) : nullptr;
            if (t) {
                int tw = 0, th = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                SDL_Rect src{0, 0, tw, th};
                // Cuts the source like the target, so a part of the sprite shows instead of the
                // whole squeezed: at 0.25, a 64-pixel-high image gives its bottom 16 rows, from
                // row 48.
                if (c.fillVertical) {
                    src.h = static_cast<int>(th * fill);
                    src.y = th - src.h;
                } else {
                    src.w = static_cast<int>(tw * fill);
                }
                SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
                SDL_SetTextureAlphaMod(t, Byte(c.color.a));
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(renderer, t, &src, &dst);
            } else {
                SDL_SetRenderDrawColor(renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
                SDL_RenderFillRectF(renderer, &dst);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const SdlOptions& options, std::string* error) {
    // Reads SDL's error text before the half-built Impl is destroyed, so the cleanup cannot
    // replace the message.
    auto fail = [&](const char* what) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // Stops SDL from producing touch events out of mouse input, which would deliver each click
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    // Made only once video has started, because its destructor shuts video down again.
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (TTF_Init() != 0) return fail("SDL_ttf");
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) return fail("window");
    Uint32 rflags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
    // Falls back to software drawing when no renderer fits the first request; this one does not
    // ask for vsync.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail("renderer");
    // Has to come before the renderer is handed out, as width() and height() return the stored
    // sizes.
    impl->UpdateSize();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
SdlRenderer::~SdlRenderer() = default;

float SdlRenderer::width() const { return static_cast<float>(_impl->drawW); }
float SdlRenderer::height() const { return static_cast<float>(_impl->drawH); }

void SdlRenderer::Present(const DrawList& frame) {
    _impl->Draw(frame);
    SDL_RenderPresent(_impl->renderer);
    // Kept as a copy, so a screenshot does not depend on the caller's list.
    _impl->last = frame;
}

bool SdlRenderer::Screenshot(const std::string& path) {
    // Draws the last frame again, because the back buffer's contents are undefined after a
    // present.
    _impl->Draw(_impl->last);
    const int w = _impl->drawW, h = _impl->drawH;
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0)
        return false;
    return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

// Empties SDL's queue. In the switch, `break` leads to the push at the end, while `continue` drops
// the event or follows a push of its own.
void SdlRenderer::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = InputEvent::Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
                // Refreshes the sizes first, so the event and the mouse scaling after it use the
                // new ones.
                _impl->UpdateSize();
                ev.kind = InputEvent::Kind::Resize;
                ev.x = width();
                ev.y = height();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Skips the mouse events SDL makes from touches, since the finger events below
                // already report them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) continue;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
                ev.x = e.button.x * _impl->scaleX();
                ev.y = e.button.y * _impl->scaleY();
                break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = InputEvent::Kind::PointerMove;
                ev.x = e.motion.x * _impl->scaleX();
                ev.y = e.motion.y * _impl->scaleY();
                // On a desktop the pointer stands in for the device tilt.
                InputEvent tilt;
                tilt.kind = InputEvent::Kind::Tilt;
                // Maps the pointer to -1 at the left and 1 at the right: x 750 of 1000 gives 0.5.
                // Upwards is positive for ay. The max avoids dividing by zero.
                tilt.ax = std::clamp(ev.x / std::max(1.f, width()) * 2 - 1, -1.f, 1.f);
                tilt.ay = std::clamp(1 - ev.y / std::max(1.f, height()) * 2, -1.f, 1.f);
                tilt.az = -1;
                out.push_back(ev);
                out.push_back(tilt);
                continue;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                          : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                   : InputEvent::Kind::PointerMove;
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // drawable size: 0.5 of 1080 is 540.
                ev.x = e.tfinger.x * width();
                ev.y = e.tfinger.y * height();
                // Folds SDL's wide finger id into a small number above zero: 2345 becomes 346.
                ev.pointerId = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
                break;
            case SDL_KEYDOWN:
                // SDL repeats this event while a key is held, and the repeats pass through; key
                // releases end in the default case and are dropped.
                ev.kind = InputEvent::Kind::Key;
                ev.key = static_cast<int>(e.key.keysym.sym);
                break;
            default:
                continue;
        }
        out.push_back(ev);
    }
}

}  // namespace Engine
