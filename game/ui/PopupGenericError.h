#pragma once
// The error popup: a coloured "ERROR!" heading above the message it is set up with.
#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class PopupGenericError : public PopupPanel {
public:
    // `text` is a std::string (or a C string).
    void Setup(const std::any& text) override;
    void Fields(Engine::Visitor& v) override;

protected:
    Engine::Ref<Engine::Text> _label;
};

}  // namespace Kalvo::View
