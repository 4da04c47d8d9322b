#pragma once
// Colours a scenery car with one of its model's secondary colours (the first when none is set).
#include "engine/scene/Component.h"
#include "game/core/SHash.h"

namespace Kalvo::Model::Customization {

class ColorCustomizer;

class ColorChanger final : public Engine::Component {
public:
    Utils::SHash _color;  // colour id, may be empty

    const Utils::SHash& Color() const { return _color; }
    void SetColor(const Utils::SHash& color);

    void Awake() override;
    void Fields(Engine::Visitor& v) override { v("_color", _color); }

private:
    void Paint();
    ColorCustomizer* _customizer = nullptr;
};

}  // namespace Kalvo::Model::Customization
