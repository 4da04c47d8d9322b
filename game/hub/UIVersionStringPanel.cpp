/*
 * Shows the version string in the label and tints it with the colour stored for the given quality
 * level; data of another type is refused even when no label is set.
 */
#include "game/hub/UIVersionStringPanel.h"

#include <string>
#include <utility>

#include "game/core/QualityDataProvider.h"
#include "game/ui/SetupContext.h"

namespace Kalvo::View {

void UIVersionStringPanel::Setup(const std::any& data) {
    using Level = Utils::GraphicsQuality::ELevel;
    const auto* pair = std::any_cast<std::pair<std::string, Level>>(&data);
    if (!pair) ThrowUnsupportedContext(data);
    if (!_text) return;
    _text->SetText(pair->first);
    _text->color = Model::DB::QualityDataProvider::Instance().GetDataOfLevel(pair->second).color;
}

}  // namespace Kalvo::View
