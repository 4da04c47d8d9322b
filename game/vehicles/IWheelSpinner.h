#pragma once
// A wheel that rolls by the distance it travels.
namespace Engine {
class Transform;
}

namespace Kalvo::Controller {

class IWheelSpinner {
public:
    virtual ~IWheelSpinner() = default;
    virtual void Spin(float aditionalSpin, float spinFactor) = 0;
    virtual float WheelRadius() const = 0;
    virtual Engine::Transform& Transform() const = 0;
};

}  // namespace Kalvo::Controller
