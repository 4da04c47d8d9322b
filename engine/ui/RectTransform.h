#pragma once
// The rectangle of a UI element: anchors in the parent, pivot, position and size. The UI system
// resolves it every frame and keeps the results here for layout, hit-testing and the tweens.
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    void Fields(Visitor& v) override {
        v("anchorMin", anchorMin)("anchorMax", anchorMax)("anchoredPosition", anchoredPosition)(
            "sizeDelta", sizeDelta)("pivot", pivot);
    }

    // Fills the parent: anchors at the corners, no size delta.
    void Stretch();

    // Size of the last resolved rectangle (before scaling); the size delta until the first frame.
    float width() const { return _resolved ? _local.width() : sizeDelta.x; }
    float height() const { return _resolved ? _local.height() : sizeDelta.y; }
    // The rectangle on screen at the last frame, in pixels (y down).
    const ScreenRect& screenRect() const { return _screen; }

    // Written by the UI system's layout pass.
    void SetResolved(const UiRect& local, const ScreenRect& screen) {
        _local = local;
        _screen = screen;
        _resolved = true;
    }

private:
    UiRect _local;
    ScreenRect _screen;
    bool _resolved = false;
};

}  // namespace Engine
