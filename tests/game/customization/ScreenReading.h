#pragma once
// The garage tests' use of the screen reader: all texts in order, and a tap on a labelled button.
#include <string>

#include "engine/render/FrontEnd.h"
#include "tests/support/ScreenReader.h"

namespace KalvoTest {

inline std::string ScreenText() {
    std::string all;
    for (const auto& item : ReadScreen().screen) all += item.text + "|";
    return all;
}

// Taps the button labelled `label` and runs two frames; false when the screen has none.
inline bool PressLabelled(Engine::FrontEnd& frontEnd, const std::string& label) {
    const auto rect = ButtonLabelled(label);
    if (!rect) return false;
    frontEnd.InjectTap(*rect);
    frontEnd.RunFrame();
    frontEnd.RunFrame();
    return true;
}

}  // namespace KalvoTest
