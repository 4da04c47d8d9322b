/*
 * Turns an image component into one draw command, a plain rectangle or a sprite, and adds nothing
 * when its combined alpha or its fill amount is zero or less.
 */
#include "engine/ui/Image.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

KALVO_REGISTER_COMPONENT(Image);

void Image::Emit(DrawList& out, const ScreenRect& rect, const ScreenRect& clip, float alpha) {
    // The factors multiply: a colour alpha of 0.5 under an inherited 0.5 draws at 0.25 when
    // _rendererAlpha is 1.
    const float a = color.a * alpha * _rendererAlpha;
    if (a <= 0 || fillAmount <= 0) return;
    DrawCommand& c = out.commands.emplace_back();
    c.kind = sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
    c.rect = rect;
    c.clip = clip;
    c.color = {color.r, color.g, color.b, a};
    c.sprite = sprite;
    c.fillAmount = fillAmount;
    c.fillVertical = fillVertical;
    c.source = reinterpret_cast<std::uintptr_t>(&gameObject());
}

}  // namespace Engine
