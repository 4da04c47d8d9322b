/*
 * Moves a quality level between the preferences and the engine's preset list. Setting a level goes
 * from enum to preset name to that name's position in the engine's list, and reading it back
 * trusts the stored number only if the barrier and range checks pass.
 */
#include "game/core/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/QualitySettings.h"
#include "engine/prefs/Prefs.h"
#include "game/core/CLog.h"

namespace Kalvo::Utils {

const std::map<GraphicsQuality::ELevel, std::string>& GraphicsQuality::qualityMap() {
    static const std::map<ELevel, std::string> map = {{ELevel::Low, "Low"}, {ELevel::High, "High"}};
    return map;
}

std::string GraphicsQuality::ToString(ELevel level) {
    switch (level) {
        case ELevel::None: return "None";
        case ELevel::Low: return "Low";
        case ELevel::High: return "High";
    }
    return std::to_string(static_cast<int>(level));
}

GraphicsQuality::ELevel GraphicsQuality::Level() {
    const int barrier = Engine::Prefs::GetInt(BarrierKey, 0);
    const int value = Engine::Prefs::GetInt(ValueKey, 0);
    // Absent keys read as 0, so with nothing stored the barrier 0 is below 1 and the result is
    // None; a stored value of 3 is past High and gives None too.
    if (barrier < levelBarrier || value < 0 || value > static_cast<int>(ELevel::High)) return ELevel::None;
    return static_cast<ELevel>(value);
}

void GraphicsQuality::SetLevel(ELevel level, bool registerInPrefs) {
    if (level == ELevel::None) {
        CLog::Error("Can't set 'None' as Quality Level");
        return;
    }
    const auto& names = Engine::QualitySettings::names();
    auto mapped = qualityMap().find(level);
    auto preset = mapped == qualityMap().end() ? names.end() : std::find(names.begin(), names.end(), mapped->second);
    if (preset == names.end()) {
        CLog::Error("Can't match level of type '" + ToString(level) + "'");
        return;
    }
    // The engine takes the position in its own list, not the enum value: with presets {"Low",
    // "High"}, High is stored as 2 but switched to as 1.
    Engine::QualitySettings::SetQualityLevel(static_cast<int>(preset - names.begin()), true);
    CLog::Info("[QualitySettings] set level of type '" + ToString(level) + "'");
    if (registerInPrefs) {
        Engine::Prefs::SetInt(ValueKey, static_cast<int>(level));
        Engine::Prefs::SetInt(BarrierKey, levelBarrier);
    }
}

void GraphicsQuality::ResetPrefs() {
    Engine::Prefs::DeleteKey(ValueKey);
    Engine::Prefs::DeleteKey(BarrierKey);
}

}  // namespace Kalvo::Utils
