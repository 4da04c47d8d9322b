#pragma once
// A pressable control: a click (press and release on it) raises `onClick` while it is interactable.
// `hitPadding` widens its touch target beyond its rectangle; `listed` false keeps a decorative one
// (a sparkle to tap) off the terminal's numbered list of buttons.
#include "engine/async/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    float hitPadding = 0;  // pixels of extra touch target on every side
    bool listed = true;    // offered by the terminal (and a screen reader) as a button
    bool aside = false;    // always at hand beside what the screen asks (a store's plus): Enter never presses it
    Event<> onClick;

    void Fields(Visitor& v) override {
        Selectable::Fields(v);
        v("hitPadding", hitPadding)("listed", listed)("aside", aside);
    }
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code, as a tap would; ignored while not interactable.
    void Press();
};

}  // namespace Engine
