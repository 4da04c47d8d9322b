#pragma once
// A popup with one text label that its Setup fills: the common base of the game's message popups.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class LabelledPopup : public PopupPanel {
public:
    void Fields(Engine::Visitor& v) override;

protected:
    Engine::Ref<Engine::Text> _label;
};

}  // namespace Kalvo::View
