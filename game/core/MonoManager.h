#pragma once
// Base of the managers that are scene components (the audio manager, the scene loader): they
// take their slot when the scene creates them and leave it when they are destroyed.
#include <typeinfo>

#include "engine/scene/Component.h"
#include "game/core/IManager.h"

namespace Kalvo::Managers {

class MonoManager : public Engine::Component, public IManager {
public:
    // A subclass that overrides these calls them first.
    void Awake() override { Register(); }
    void OnDestroy() override { UnRegister(); }

    void Register() override;
    void UnRegister() override;
};

}  // namespace Kalvo::Managers
