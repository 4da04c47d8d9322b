#pragma once
// The version label; its colour tells which graphics quality level is active.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIVersionStringPanel : public UIPanel {
public:
    // A pair (std::string version, GraphicsQuality::ELevel level).
    void Setup(const std::any& data) override;
    void Fields(Engine::Visitor& v) override { v("_text", _text); }

private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Kalvo::View
