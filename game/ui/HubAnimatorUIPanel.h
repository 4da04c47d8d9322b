#pragma once
// The hub's animated panel: its setup picks the normal or the fast variant of the show and hide
// animations through the state machine's integer parameter "type".
#include <cstdint>

#include "game/ui/AnimatorUIPanel.h"

namespace Kalvo::View {

class HubAnimatorUIPanel : public AnimatorUIPanel {
public:
    enum class EAnimationType { Normal = 0, Fast = 1 };
    static const std::int32_t TypeHash;

    // `data` must be an EAnimationType.
    void Setup(const std::any& data) override;
};

}  // namespace Kalvo::View
