#pragma once
// The episode-end popup: its label shows the closing text, its right button only when the story
// can go on.
#include <string>
#include <utility>

#include "game/ui/LabelledPopup.h"

namespace Kalvo::View {

class PopupEndEpisode : public LabelledPopup {
public:
    using Context = std::pair<bool, std::string>;  // (canContinue, text)

    void Setup(const std::any& data) override;
};

}  // namespace Kalvo::View
