/*
 * Switches game objects on and off by level. LateUpdate runs Refresh, which takes the forced level
 * or asks SelectLevel for one, and Show applies it; ForceLOD refreshes at once.
 */
#include "engine/fx/LODGroup.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// With distances 10 and 20 and bias 1.5 the reaches are 15 and 30: 15 gives level 0, 16 gives 1,
// 31 gives 2.
int LODGroup::SelectLevel(float distance) const {
    for (std::size_t i = 0; i < lods.size(); ++i)
        if (distance <= lods[i].distance * bias) return static_cast<int>(i);
    return static_cast<int>(lods.size());
}

void LODGroup::ForceLOD(int level) {
    _forced = level;
    Refresh();
}

void LODGroup::Refresh() {
    // Any negative value counts as not forced; a forced level past the end hides every listed
    // object.
    if (_forced >= 0) return Show(_forced);
    const Camera* camera = Camera::main();
    if (!camera) return Show(0);
    Show(SelectLevel((camera->transform().position() - transform().position()).magnitude()));
}

void LODGroup::Show(int level) {
    _current = level;
    // An object listed at several levels stays on when any of them is shown.
    for (std::size_t i = 0; i < lods.size(); ++i)
        for (auto& o : lods[i].objects)
            if (o && static_cast<int>(i) != level) o->SetActive(false);
    if (level >= 0 && level < static_cast<int>(lods.size()))
        for (auto& o : lods[static_cast<std::size_t>(level)].objects)
            if (o) o->SetActive(true);
}

void LODGroup::LateUpdate() { Refresh(); }

}  // namespace Engine
