#pragma once
// The screen as the terminal reads it: its texts and its pressable buttons with their labels,
// built from the scene graph for a 540 x 960 stage.
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace KalvoTest {

inline Engine::DrawList ReadScreen() {
    Engine::DrawList frame;
    Engine::UiSystem::BuildFrame(frame, 540, 960, true);
    return frame;
}

// Where the button the terminal lists as `label` is; none when no such button is on screen.
inline std::optional<Engine::ScreenRect> ButtonLabelled(const std::string& label) {
    for (const auto& item : ReadScreen().screen)
        if (item.button && item.text == label) return item.rect;
    return std::nullopt;
}

}  // namespace KalvoTest
