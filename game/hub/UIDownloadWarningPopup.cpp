/*
 * Puts the size of a download into a localized sentence, after checking the type of the data it is
 * given.
 */
#include "game/hub/UIDownloadWarningPopup.h"

#include <cstdint>
#include <string>

#include "engine/core/Errors.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

void UIDownloadWarningPopup::Setup(const std::any& data) {
    if (!data.has_value()) throw Engine::ArgumentError("data");
    const auto* bytes = std::any_cast<std::int64_t>(&data);
    if (!bytes) ThrowUnsupportedContext(data);
    auto* loc = Managers::Manager::UILocalization();
    if (!_text || !loc) return;
    std::string text = loc->GetString(std::string_view("AWARE_BUNDLE_P-UP"));
    // Integer division rounds down: 157286400 bytes give 150, and anything under 1048576 gives 0.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(*bytes / 1048576));
    _text->SetText(std::move(text));
}

}  // namespace Kalvo::View
