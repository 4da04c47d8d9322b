#pragma once
// The device's graphics quality level, kept in the preferences with a barrier value: raising
// levelBarrier in a later build makes every stored level count as unset again.
#include <map>
#include <string>

namespace Kalvo::Utils {

class GraphicsQuality {
public:
    enum class ELevel { None = 0, Low = 1, High = 2 };

    static constexpr const char* ValueKey = "STG_QL_VALUE";
    static constexpr const char* BarrierKey = "STG_QL_BARRIER";
    static constexpr int levelBarrier = 1;

    // The engine preset name of each settable level.
    static const std::map<ELevel, std::string>& qualityMap();
    // "None", "Low", "High"; other values as their number.
    static std::string ToString(ELevel level);

    // None unless a level is stored with a barrier of at least levelBarrier and within ELevel.
    static ELevel Level();
    // Switches the engine preset; stores the level and the barrier when registerInPrefs.
    static void SetLevel(ELevel level, bool registerInPrefs);
    static void ResetPrefs();
};

}  // namespace Kalvo::Utils
