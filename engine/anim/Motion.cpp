#include "engine/anim/Motion.h"

#include "engine/loop/Reset.h"

namespace Engine::Motion {

namespace {
bool& Flag() {
    static bool& reduced = [] () -> bool& {
        static bool flag = false;
        AddResetHook([] { flag = false; });
        return flag;
    }();
    return reduced;
}
}  // namespace

bool Reduced() { return Flag(); }
void SetReduced(bool reduced) { Flag() = reduced; }

}  // namespace Engine::Motion
