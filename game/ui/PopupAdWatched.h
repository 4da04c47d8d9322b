#pragma once
// The popup after a rewarded advert: its label shows the reward message.
#include "game/ui/LabelledPopup.h"

namespace Kalvo::View {

class PopupAdWatched : public LabelledPopup {
public:
    // `text` is a std::string (or a C string).
    void Setup(const std::any& text) override;
};

}  // namespace Kalvo::View
