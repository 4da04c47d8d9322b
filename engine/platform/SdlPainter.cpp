/*
 * Paints a draw list command by command, each under its own clip rectangle, as either a box or
 * laid-out text. Sprites and rendered text become textures kept in two caches between frames.
 * Since those textures are shared, each draw sets the tint and alpha it needs before copying. Text
 * is laid out with the same font object that renders it, so measured and drawn widths agree.
 */
#include "engine/platform/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/platform/TtfTextMetrics.h"

namespace Engine {

namespace {

// Clamps before scaling, so out-of-range colours can't wrap round; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// What shapes a strip of glyphs. Colour is left out because the strips are white, so one texture
// serves all tints.
struct TextKey {
    std::string text;
    int size;
    bool bold, mono;
    bool operator<(const TextKey& o) const {
        return std::tie(text, size, bold, mono) < std::tie(o.text, o.size, o.bold, o.mono);
    }
};

// Rendered glyph strips are kept between frames; past this many the cache starts afresh.
constexpr std::size_t kMaxCachedTexts = 2048;

}  // namespace

// The textures belong to the renderer, which must therefore outlive the painter.
struct SdlPainter::Impl {
    SDL_Renderer* renderer;
    PainterOptions options;
    TtfTextMetrics metrics;                       // the fonts, and the lines they set
    std::map<std::string, SDL_Texture*> sprites;  // nullptr: no such file
    std::map<TextKey, SDL_Texture*> texts;        // white glyphs, tinted when drawn

    ~Impl() {
        for (auto& [k, t] : texts)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, t] : sprites)
            if (t) SDL_DestroyTexture(t);
    }

    // Failed loads are cached as null too, so a missing file is tried once and not in every frame.
    // Both "coin" and "coin.png" lead to coin.png.
    SDL_Texture* Sprite(const std::string& name) {
        if (options.spriteDir.empty() || name.empty()) return nullptr;
        if (auto it = sprites.find(name); it != sprites.end()) return it->second;
        SDL_Texture* t = IMG_LoadTexture(renderer, (options.spriteDir + "/" + name + (name.ends_with(".png") ? "" : ".png")).c_str());
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return sprites[name] = t;
    }

    // Returns the strip for a text, or null when it can't be rendered. A later call may empty the
    // cache and destroy the texture, so draw it before asking for another.
    SDL_Texture* Text(const std::string& text, const TextStyle& style) {
        // The size is rounded to whole pixels, so 17.6 and 18 share an entry.
        TextKey key{text, static_cast<int>(std::lround(style.size)), style.bold, style.monospace > 0};
        if (auto it = texts.find(key); it != texts.end()) return it->second;
        if (texts.size() > kMaxCachedTexts) {
            for (auto& [k, t] : texts)
                if (t) SDL_DestroyTexture(t);
            texts.clear();
        }
        TTF_Font* font = metrics.Font(style.size, style.bold, style.monospace > 0);
        if (!font) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return texts[key] = t;
    }

    // Draws a strip at its own pixel size, centred vertically in the line: 24 pixels high in a
    // line of 30 starts 3 below y. With centred set, x is the middle of the strip, otherwise its
    // left edge.
    void Blit(SDL_Texture* t, const TextStyle& st, Uint8 alpha, float x, float y, float lineH, bool centred) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_SetTextureColorMod(t, Byte(st.color.r), Byte(st.color.g), Byte(st.color.b));
        SDL_SetTextureAlphaMod(t, alpha);
        const SDL_FRect dst{centred ? x - static_cast<float>(tw) / 2.f : x, y + (lineH - static_cast<float>(th)) / 2,
                            static_cast<float>(tw), static_cast<float>(th)};
        SDL_RenderCopyF(renderer, t, nullptr, &dst);
    }

    void DrawText(const DrawCommand& command) {
        // Text sizes are in canvas units: scale them to pixels on a copy.
        DrawCommand c = command;
        // The runs are shared and const, so scaling works on a new vector. The copy in c also
        // keeps the runs alive for the laid-out pieces, which point into them.
        if (c.runs && c.scale != 1 && c.scale > 0) {
            auto runs = std::make_shared<std::vector<TextRun>>(*c.runs);
            for (auto& r : *runs) {
                r.style.size *= c.scale;
                r.style.monospace *= c.scale;
            }
            c.runs = std::move(runs);
        }
        const auto lines = c.runs ? TextLayout::Lines(*c.runs, c.rect.w, c.wrap, metrics) : std::vector<TextLine>{};
        float total = 0;
        for (const auto& l : lines) total += l.height;
        // The anchors are declared row by row, three to a row: LowerCenter is 7, giving row 2
        // (bottom) and column 1 (centre).
        const int a = static_cast<int>(c.alignment);
        const int row = a / 3, col = a % 3;
        // Places the block of lines as a whole; 40 pixels of text centred in a height of 100 start
        // 30 down.
        float y = c.rect.y + (row == 0 ? 0 : row == 1 ? (c.rect.h - total) / 2 : c.rect.h - total);
        for (const auto& l : lines) {
            float x = c.rect.x + (col == 0 ? 0 : col == 1 ? (c.rect.w - l.width) / 2 : c.rect.w - l.width);
            for (const auto& p : l.pieces) {
                const TextStyle& st = p.run->style;
                // The run's own alpha is multiplied by the command's, so fading a panel fades its
                // text: 0.5 of 0.5 gives 64.
                const Uint8 alpha = Byte(st.color.a * c.color.a);
                if (p.run->kind == TextRun::Kind::Sprite) {
                    const SDL_FRect dst{x, y + (l.height - st.size) / 2, st.size, st.size};
                    if (SDL_Texture* t = Sprite(p.text)) {
                        // DrawBox may have left another tint on this shared texture, so icons are
                        // set back to their own colours.
                        SDL_SetTextureAlphaMod(t, alpha);
                        SDL_SetTextureColorMod(t, 255, 255, 255);
                        SDL_RenderCopyF(renderer, t, nullptr, &dst);
                    } else {
                        // A missing icon still takes its place, as a gold square.
                        SDL_SetRenderDrawColor(renderer, 240, 200, 40, alpha);
                        SDL_RenderFillRectF(renderer, &dst);
                    }
                } else if (st.monospace > 0) {
                    // Fixed advance: every character centred in its cell.
                    std::size_t i = 0;
                    while (i < p.text.size()) {
                        std::size_t n = 1;
                        // UTF-8 continuation bytes have the form 10xxxxxx; taking them along keeps
                        // a character such as a two-byte accented letter whole.
                        while (i + n < p.text.size() && (static_cast<unsigned char>(p.text[i + n]) & 0xC0) == 0x80)
                            ++n;
                        // Caching single characters lets changing numbers reuse the same few digit
                        // textures.
                        if (SDL_Texture* t = Text(p.text.substr(i, n), st))
                            Blit(t, st, alpha, x + st.monospace / 2, y, l.height, true);
                        x += st.monospace;
                        i += n;
                    }
                    // x has already moved on cell by cell, so the advance by p.width below must be
                    // skipped.
                    continue;
                } else if (SDL_Texture* t = Text(p.text, st)) {
                    Blit(t, st, alpha, x, y, l.height, false);
                }
                x += p.width;
            }
            y += l.height;
        }
    }

    void DrawBox(const DrawCommand& c) {
        SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
        const float fill = std::clamp(c.fillAmount, 0.f, 1.f);
        // A vertical fill grows from the bottom edge: at 0.25, a box 200 high starts 150 lower and
        // is 50 high. A horizontal one grows from the left.
        if (c.fillVertical) {
            dst.y += dst.h * (1 - fill);
            dst.h *= fill;
        } else {
            dst.w *= fill;
        }
        SDL_Texture* t = c.kind == DrawCommand::Kind::Sprite ? Sprite(c.sprite) : nullptr;
        // Plain rectangles and sprites without a texture both end here as a box in the command's
        // colour.
        if (!t) {
            SDL_SetRenderDrawColor(renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
            SDL_RenderFillRectF(renderer, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        SDL_Rect src{0, 0, tw, th};
        // The source is cut by the same fraction as the target, so a partial fill reveals the
        // sprite instead of squashing it. At 0.25, a texture 64 high gives its bottom 16 rows,
        // from row 48.
        if (c.fillVertical) {
            src.h = static_cast<int>(static_cast<float>(th) * fill);
            src.y = th - src.h;
        } else {
            src.w = static_cast<int>(static_cast<float>(tw) * fill);
        }
        SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
        SDL_SetTextureAlphaMod(t, Byte(c.color.a));
        SDL_RenderCopyF(renderer, t, &src, &dst);
    }

    void Draw(const DrawList& list, SDL_Texture* background) {
        // A clip rectangle left on the renderer would also cut the background.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (background) SDL_RenderCopy(renderer, background, nullptr, nullptr);
        // Filled rectangles follow the renderer's blend mode, whereas textures carry their own,
        // set when they are made.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const auto& c : list.commands) {
            if (c.clip.empty()) continue;
            const SDL_Rect clip{static_cast<int>(std::floor(c.clip.x)), static_cast<int>(std::floor(c.clip.y)),
                                static_cast<int>(std::ceil(c.clip.w)), static_cast<int>(std::ceil(c.clip.h))};
            SDL_RenderSetClipRect(renderer, &clip);
            if (c.kind == DrawCommand::Kind::Text) DrawText(c);
            else DrawBox(c);
        }
        // Leaves the renderer unclipped for whatever the caller draws next.
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

// The initialisers follow the order of Impl's members. The metrics object can't be copied, so it
// is built in place here.
SdlPainter::SdlPainter(SDL_Renderer* renderer, PainterOptions options)
    : _impl(new Impl{renderer, options, TtfTextMetrics(options.fontDir), {}, {}}) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SdlPainter::~SdlPainter() = default;

void SdlPainter::Draw(const DrawList& frame, SDL_Texture* background) { _impl->Draw(frame, background); }

}  // namespace Engine
