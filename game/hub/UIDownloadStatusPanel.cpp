/*
 * Polls a download handle every frame and writes its progress to whichever widgets are set. Setup
 * stores the handle and updates at once; nothing is written until the label's format is known, nor
 * after the handle is done.
 */
#include "game/hub/UIDownloadStatusPanel.h"

#include <cstdio>

#include "game/ui/SetupContext.h"

namespace Kalvo::View {

namespace {
// The format's "{0}" becomes `value`.
std::string Format(const std::string& format, const std::string& value) {
    std::string out = format;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
    return out;
}
}  // namespace

void UIDownloadStatusPanel::Setup(const std::any& data) {
    const auto* handle = std::any_cast<Engine::AsyncOperationHandle>(&data);
    if (!handle) ThrowUnsupportedContext(data);
    _handle = *handle;
    Update();
}

void UIDownloadStatusPanel::Update() {
    // The label's text is the format once its localized text is in (it may arrive a frame late).
    if (!_hasFormat && _text && !_text->text().empty()) {
        // Copied before the first SetText below, which overwrites the placeholder.
        _formatText = _text->text();
        _hasFormat = true;
    }
    if (!_hasFormat || !_handle.IsValid() || _handle.IsDone()) return;
    const auto status = _handle.GetDownloadStatus();
    const float fraction = status.Percent();
    if (_text) {
        char mb[32];
        std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(status.totalBytes - status.downloadedBytes) / MB);
        // One decimal, dropped when it is zero: 5767168 bytes left show as "5.5", 5242880 as "5".
        std::string left = mb;
        if (left.ends_with(".0")) left.resize(left.size() - 2);
        _text->SetText(Format(_formatText, left));
    }
    if (_slider) _slider->SetValueWithoutNotify(fraction);
    // The cast cuts off the fraction, so 0.999 shows as 99%.
    if (_sliderText) _sliderText->SetText(std::to_string(static_cast<int>(fraction * 100)) + "%");
}

}  // namespace Kalvo::View
