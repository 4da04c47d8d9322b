#pragma once
// The four kinds of sound channel.
#include <string_view>

namespace Kalvo::Audio {

enum class EChanel { Music = 0, Ambient = 1, UI = 2, SFX = 3 };

// The member's name, as log lines show it ("Ambient").
constexpr std::string_view ToString(EChanel c) {
    switch (c) {
        case EChanel::Music: return "Music";
        case EChanel::Ambient: return "Ambient";
        case EChanel::UI: return "UI";
        case EChanel::SFX: return "SFX";
    }
    return "Unknown";
}

}  // namespace Kalvo::Audio
