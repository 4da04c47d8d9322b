#pragma once
// Tells the player how large the coming download is; any answer goes on with it.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class UIDownloadWarningPopup : public PopupPanel {
public:
    // A std::int64_t byte count, shown in whole megabytes; null is an ArgumentError, another kind a
    // NotImplementedError.
    void Setup(const std::any& data) override;
    void Fields(Engine::Visitor& v) override {
        PopupPanel::Fields(v);
        v("_text", _text);
    }

private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Kalvo::View
