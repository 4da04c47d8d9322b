/*
 * Extends the fields PopupPanel exposes with the label.
 */
#include "game/ui/LabelledPopup.h"

namespace Kalvo::View {

void LabelledPopup::Fields(Engine::Visitor& v) {
    // Without the base call the three buttons would not be visited.
    PopupPanel::Fields(v);
    v("_label", _label);
}

}  // namespace Kalvo::View
