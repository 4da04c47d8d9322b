#pragma once
// The episode-end popup: its label shows the closing text, its right button only when the story
// can go on.
#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::View {

class PopupEndEpisode : public PopupPanel {
public:
    using Context = std::pair<bool, std::string>;  // (canContinue, text)

    void Setup(const std::any& data) override;
    void Fields(Engine::Visitor& v) override;

protected:
    Engine::Ref<Engine::Text> _label;
};

}  // namespace Kalvo::View
