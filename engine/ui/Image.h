#pragma once
// A coloured rectangle or a tinted sprite, optionally filled only in part.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
public:
    std::string sprite;     // empty: a plain colour
    float fillAmount = 1;
    bool fillVertical = false;

    void Fields(Visitor& v) override {
        Graphic::Fields(v);
        v("sprite", sprite)("fillAmount", fillAmount)("fillVertical", fillVertical);
    }
    void Emit(DrawList& out, const ScreenRect& rect, const ScreenRect& clip, float alpha) override;
};

}  // namespace Engine
