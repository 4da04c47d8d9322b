#pragma once
// Grows its element so that a text in it shows whole at the player's text size: taller by what a
// wrapped text needs past its own rectangle, or wider for a text kept on one line. The element
// grows about its pivot and only in the layout, so its authored size stays what tweens and modes
// work from; a text that does not stretch with the element needs a fit of its own as well.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

class TextFit final : public Component {
public:
    Ref<Text> text;           // the text to show whole; when empty the first in the element (its copies' too)
    bool horizontal = false;  // grow the width to the text's line, not the height

    void Fields(Visitor& v) override { v("text", text)("horizontal", horizontal); }

    // The element's rectangle `local` (canvas units) grown to fit, laid out at `pixelsPerUnit`;
    // `local` itself without font metrics or a text.
    UiRect Fit(const UiRect& local, float pixelsPerUnit);
};

}  // namespace Engine
