#pragma once
// Where frame time comes from: the loop asks the clock to advance once per frame.
namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Ends the frame: waits if the clock paces frames, then returns the seconds to the next frame.
    virtual double Advance() = 0;
    // Seconds since the clock started.
    virtual double Now() const = 0;
    // The delta of a frame when nothing has been measured yet.
    virtual double NominalStep() const = 0;
    virtual bool isVirtual() const = 0;
};

}  // namespace Engine
