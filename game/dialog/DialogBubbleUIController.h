#pragma once
// A speech or narration bubble: caption and message texts in a frame that can be widened, shown
// and hidden by its animated panel. A bubble without message text is not animated but switched off.
// With high contrast on it shows its text in pure black on white or white on black.
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialog/EBubbleMode.h"
#include "game/ui/AnimatorUIPanel.h"

namespace Kalvo::View::DialogSystem {

class DialogBubbleUIController final : public Engine::Component, public virtual IAsyncUIPanel {
public:
    static constexpr float WIDE = 1.29f;

    // A (caption, message) std::pair of strings, or an EBubbleMode.
    void Setup(const std::any& data) override;
    Engine::Task<> ShowAsync(Engine::CancellationToken token) override;
    Engine::Task<> HideAsync(Engine::CancellationToken token) override;
    void Show() override;
    void Hide() override;

    bool HasMessageText() const { return _hasMessageText; }
    Engine::Text* Message() const { return _message.get(); }
    Engine::Text* Caption() const { return _caption.get(); }
    Engine::RectTransform* Frame() const { return _bubbleRXF.get(); }

    void Fields(Engine::Visitor& v) override {
        v("_panel", _panel)("_message", _message)("_caption", _caption)("_bubbleRXF", _bubbleRXF);
    }

protected:
    void Awake() override { CaptureBaseSize(); }

private:
    // The high-contrast look, or back to the designed colours.
    void ApplyContrast(bool high);
    // The first frame size seen is the designed one; widening always starts from it.
    void CaptureBaseSize();
    void SetMode(EBubbleMode mode);

    Engine::Ref<AnimatorUIPanel> _panel;
    Engine::Ref<Engine::Text> _message, _caption;
    Engine::Ref<Engine::RectTransform> _bubbleRXF;
    bool _hasMessageText = false;
    Engine::Vector2 baseSizeDelta{0, 0};
    std::vector<std::pair<Engine::Ref<Engine::Graphic>, Engine::Color>> _designed;  // colours as designed
};

}  // namespace Kalvo::View::DialogSystem
