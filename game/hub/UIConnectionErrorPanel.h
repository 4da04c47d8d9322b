#pragma once
// The connection error after a failed download: its header and message, a retry button (right)
// that runs the download again and a button (left) back to the hub.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class UIConnectionErrorPanel : public PopupPanel {
public:
    void Show() override;
    void Fields(Engine::Visitor& v) override {
        PopupPanel::Fields(v);
        v("_header", _header)("_message", _message);
    }

private:
    Engine::Ref<Engine::Text> _header, _message;
};

}  // namespace Kalvo::View
