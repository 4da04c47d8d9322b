/*
 * Ties a plain manager's slot to its lifetime. It registers under the stored _type because
 * typeid(*this) would name only Manager during base construction and destruction.
 */
#include "game/core/Manager.h"

namespace Kalvo::Managers {

Manager::~Manager() { Dispose(); }

void Manager::Dispose() {
    if (_isDisposed) return;
    UnRegister();
    _isDisposed = true;
}

void Manager::Register() { ManagerRegistry::RegisterInstance(this, _type, _object); }

void Manager::UnRegister() { ManagerRegistry::UnRegisterInstance(this, _type); }

}  // namespace Kalvo::Managers
