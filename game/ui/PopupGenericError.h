#pragma once
// The error popup: a coloured "ERROR!" heading above the message it is set up with.
#include "game/ui/LabelledPopup.h"

namespace Kalvo::View {

class PopupGenericError : public LabelledPopup {
public:
    // `text` is a std::string (or a C string).
    void Setup(const std::any& text) override;
    // Two answers (left: restart, right: quit) in place of the one that closes it.
    void OfferRestartOrQuit(bool value);
};

}  // namespace Kalvo::View
