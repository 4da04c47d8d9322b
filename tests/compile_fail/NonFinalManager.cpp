// Must not compile: a manager type that is not final would lend its slot to its derived types.
#include "game/core/Manager.h"

namespace KalvoTest {

class OpenManager : public Kalvo::Managers::Manager {
public:
    OpenManager() : Manager(this) {}
};

OpenManager* Make() { return new OpenManager; }

}  // namespace KalvoTest
