#pragma once
// Fixed ids shared across the game's screens.
#include <cstdint>

#include "engine/core/InternedString.h"

namespace Kalvo::Const {

struct UIPanel {
    // The animator triggers every animated panel answers to.
    static inline const std::int32_t ShowHash = Engine::InternId("show");
    static inline const std::int32_t HideHash = Engine::InternId("hide");
};

}  // namespace Kalvo::Const
