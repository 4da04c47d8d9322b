#pragma once
// The player's device settings, kept in the engine's preferences (nothing is cached here):
// sound and notifications as 1 / 0, and the graphics quality level.
#include "game/core/GraphicsQuality.h"

namespace Kalvo::Utils {

class ApplicationSettings {
public:
    // A switch reads as on only when its stored value is exactly 1; absent means on.
    struct Audio {
        static constexpr const char* Key = "STG_MAIN_AUDIO";
        static bool Enabled();
        // Stores the value, then mutes or unmutes the audio manager.
        static void SetEnabled(bool value);
    };
    struct Notifications {
        static constexpr const char* Key = "STG_NOTIFICATIONS";
        static bool Enabled();
        // Stores the value, then switches the notification manager.
        static void SetEnabled(bool value);
    };
    using GraphicsQuality = Utils::GraphicsQuality;
};

}  // namespace Kalvo::Utils
