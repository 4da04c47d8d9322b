#pragma once
// A panel that fast mode can tap through: DoClick acts as the player's tap on its continue area.
namespace Kalvo::View {

class IAutoclick {
public:
    virtual ~IAutoclick() = default;
    virtual void DoClick() = 0;
};

}  // namespace Kalvo::View
