#pragma once
// Anything that restyles itself when the button it belongs to is selected.
namespace Kalvo::View::Customization {

class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual void SetSelected(bool selected) = 0;
};

}  // namespace Kalvo::View::Customization
