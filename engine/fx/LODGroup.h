#pragma once
// Levels of detail of one object: each level lists the objects drawn at it and the camera distance
// up to which it is used (levels ordered near to far); beyond the last level nothing is drawn.
// Chosen after every frame's updates from the main camera's distance, unless a level is forced.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class GameObject;

class LODGroup final : public Component {
public:
    struct LOD {
        float distance = 10;  // used while the camera is at most this far (times the bias)
        std::vector<Ref<GameObject>> objects;
        void Fields(Visitor& v) { v("distance", distance)("objects", objects); }
    };

    std::vector<LOD> lods;
    float bias = 1;  // above 1 keeps detail further out

    // The level for a camera `distance` away: the first whose reach covers it; lods.size() (none
    // drawn) beyond the last.
    int SelectLevel(float distance) const;
    // -1 releases the force (back to choosing by distance).
    void ForceLOD(int level);
    int forcedLevel() const { return _forced; }
    // The level shown since the last update (-1 before the first).
    int currentLevel() const { return _current; }
    // Chooses (by force or by the main camera) and shows that level's objects only.
    void Refresh();

    void LateUpdate() override;
    void Fields(Visitor& v) override { v("lods", lods)("bias", bias); }

private:
    void Show(int level);
    int _forced = -1;
    int _current = -1;
};

}  // namespace Engine
