#pragma once
// The error popup: a coloured "ERROR!" heading above the message it is set up with.
#include "game/ui/LabelledPopup.h"

namespace Kalvo::View {

class PopupGenericError : public LabelledPopup {
public:
    // `text` is a std::string (or a C string).
    void Setup(const std::any& text) override;
};

}  // namespace Kalvo::View
