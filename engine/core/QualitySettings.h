#pragma once
// The engine's quality presets: named levels ("Low", "High") and the one in use, which renderers
// read to decide how much to draw.
#include <string>
#include <vector>

namespace Engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    // Replaces the presets (content or tests); the current level is kept when still valid, else the last.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // An index outside the presets is ignored. Expensive changes (render targets) apply at once
    // when asked; otherwise at the next frame the renderer draws.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Counts every level switch, so renderers notice a change without a callback.
    static int changeCount();
};

}  // namespace Engine
