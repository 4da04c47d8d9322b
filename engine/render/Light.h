#pragma once
// A light of the 3D view: directional (shining along its transform's forward) or a point light
// at its position with a range. The view adds a faint ambient term of its own.
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class Light final : public Component {
public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // point lights

    static const std::vector<Light*>& All() { return Enabled(); }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(Visitor& v) override;

private:
    static std::vector<Light*>& Enabled();
};

}  // namespace Engine
