#pragma once
// What every long-lived service of the game does: publish itself in its registry slot and leave it.

namespace Kalvo::Managers {

class IManager {
public:
    virtual ~IManager() = default;
    virtual void Register() = 0;
    virtual void UnRegister() = 0;
};

}  // namespace Kalvo::Managers
