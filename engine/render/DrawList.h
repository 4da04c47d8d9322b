#pragma once
// What the UI draws in one frame over the 3D view, in back-to-front order, in screen pixels (y down), plus the
// semantic view of the top-most screen that the terminal front end reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/SceneView.h"
#include "engine/ui/RichText.h"

namespace Engine {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, pixels
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    ScreenRect Intersect(const ScreenRect& o) const;
    bool empty() const { return w <= 0 || h <= 0; }
    // Over (nearly) the whole screen: a line's "read on" tap area.
    bool CoversScreen(float screenArea) const { return w * h >= 0.9f * screenArea; }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

struct DrawCommand {
    enum class Kind { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    ScreenRect rect;
    ScreenRect clip;           // drawing is limited to this rectangle
    Color color{1, 1, 1, 1};   // tint with the accumulated alpha applied
    std::string sprite;        // sprite name (Kind::Sprite)
    float fillAmount = 1;      // fraction of the rectangle drawn
    bool fillVertical = false;
    std::shared_ptr<const std::vector<TextRun>> runs;  // Kind::Text
    float scale = 1;           // Kind::Text: screen pixels per canvas unit (text sizes are canvas units)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    std::uintptr_t source = 0; // the drawing object's identity, for tests and the terminal
};

// One element of the top-most screen as a reader sees it.
struct ScreenItem {
    std::string text;      // plain text; for a button its label
    bool button = false;   // a pressable button
    ScreenRect rect;       // where it is; a press goes to the centre
    bool aside = false;    // a button always at hand (the store's plus): never the one Enter presses
};

struct DrawList {
    float width = 0, height = 0;  // screen size in pixels
    std::vector<DrawCommand> commands;
    std::vector<ScreenItem> screen;
    std::shared_ptr<const SceneView> scene;  // the 3D view under the UI; null when no camera is on
    void Clear() {
        commands.clear();
        screen.clear();
        scene.reset();
    }
};

}  // namespace Engine
