#pragma once
// The download's progress: megabytes left in the label (its own text is the format, "{0}" for
// the number), the fraction on the slider and as a whole percentage beside it.
#include <string>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIDownloadStatusPanel : public UIPanel {
public:
    static constexpr double MB = 1048576.0;

    // An Engine::AsyncOperationHandle of a download.
    void Setup(const std::any& data) override;
    void Fields(Engine::Visitor& v) override { v("_text", _text)("_sliderText", _sliderText)("_slider", _slider); }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Text> _text, _sliderText;
    Engine::Ref<Engine::Slider> _slider;
    std::string _formatText;
    bool _hasFormat = false;
    Engine::AsyncOperationHandle _handle;
};

}  // namespace Kalvo::View
