#pragma once
// The popup after a rewarded advert: its label shows the reward message.
#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class PopupAdWatched : public PopupPanel {
public:
    // `text` is a std::string (or a C string).
    void Setup(const std::any& text) override;
    void Fields(Engine::Visitor& v) override;

protected:
    Engine::Ref<Engine::Text> _label;
};

}  // namespace Kalvo::View
