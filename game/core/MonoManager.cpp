/*
 * Uses typeid(*this) to find the concrete manager's slot, and dynamic_cast<void*> for the
 * most-derived address that the typed getters cast back.
 */
#include "game/core/MonoManager.h"

#include "game/core/ManagerRegistry.h"

namespace Kalvo::Managers {

void MonoManager::Register() {
    ManagerRegistry::RegisterInstance(this, typeid(*this), dynamic_cast<void*>(this), this);
}

void MonoManager::UnRegister() { ManagerRegistry::UnRegisterInstance(this, typeid(*this)); }

}  // namespace Kalvo::Managers
