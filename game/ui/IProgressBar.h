#pragma once
// Anything that shows a progress between 0 and 1.
namespace Kalvo::View {

class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void SetProgress(float value) = 0;
};

}  // namespace Kalvo::View
