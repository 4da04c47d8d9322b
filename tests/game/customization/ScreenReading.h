#pragma once
// The 540 x 960 screen as the terminal reads it: its texts in order, and a tap on the button with
// a given label.
#include <string>

#include "engine/render/FrontEnd.h"
#include "engine/ui/UiSystem.h"

namespace KalvoTest {

inline std::string ScreenText() {
    Engine::DrawList frame;
    Engine::UiSystem::BuildFrame(frame, 540, 960, true);
    std::string all;
    for (const auto& item : frame.screen) all += item.text + "|";
    return all;
}

// Taps the button labelled `label` and runs two frames; false when the screen has none.
inline bool PressLabelled(Engine::FrontEnd& frontEnd, const std::string& label) {
    Engine::DrawList frame;
    Engine::UiSystem::BuildFrame(frame, 540, 960, true);
    for (const auto& item : frame.screen)
        if (item.button && item.text == label) {
            frontEnd.InjectTap(item.rect);
            frontEnd.RunFrame();
            frontEnd.RunFrame();
            return true;
        }
    return false;
}

}  // namespace KalvoTest
