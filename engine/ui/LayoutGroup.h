#pragma once
// Places the active children of its element one after another, horizontally or vertically,
// with padding and spacing; a child's preferred size is its size delta.
#include "engine/scene/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void Fields(Visitor& v) override {
        v("paddingLeft", paddingLeft)("paddingRight", paddingRight)("paddingTop", paddingTop)(
            "paddingBottom", paddingBottom)("spacing", spacing)("childAlignment", childAlignment)(
            "childControlWidth", childControlWidth)("childControlHeight", childControlHeight)(
            "childForceExpandWidth", childForceExpandWidth)("childForceExpandHeight", childForceExpandHeight);
    }

    bool vertical() const { return _vertical; }
    // The rectangles of children with these preferred sizes inside `parent`, in child order.
    void Arrange(const UiRect& parent, const Vector2* sizes, std::size_t count, UiRect* out) const;

protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Engine
