/*
 * Replaces the mounted exhaust with the item's model and rebuilds the flame effects from the flame
 * points among the new model's direct children.
 */
#include "game/customization/ExhaustCustomizer.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/TransformExtenssions.h"

namespace Kalvo::Model::Customization {

namespace {

bool NamesAFlame(std::string name) {
    // Lower-casing makes the match ignore case: "Flame_L" becomes "flame_l" and counts.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("flame") != std::string::npos;
}

}  // namespace

void ExhaustCustomizer::Apply(const CustomizationItem& item) {
    // The reference cast throws std::bad_cast for another item kind, before the old exhaust is
    // touched.
    const auto& part = dynamic_cast<const ExhaustItem&>(item);
    if (exhaust) Engine::Destroy(exhaust->gameObject());
    exhaust = nullptr;
    if (part.model.empty()) {
        if (flames) Extenssions::DestroyAllChildren(*flames);
        return;
    }
    Engine::Transform& made = Engine::Instantiate(part.model, body.get()).transform();
    exhaust = &made;
    if (flamesModel.empty() || !flames) return;
    Extenssions::DestroyAllChildren(*flames);
    for (std::size_t i = 0; i < made.childCount(); ++i) {
        Engine::Transform& point = *made.GetChild(i);
        if (!NamesAFlame(point.gameObject().name())) continue;
        Engine::GameObject& flame = Engine::Instantiate(flamesModel, flames.get());
        flame.SetName("flame");
        // The effect hangs under flames, not under its point, so it has to copy the point's
        // position and rotation.
        flame.transform().SetPosition(point.position());
        flame.transform().SetRotation(point.rotation());
    }
}

}  // namespace Kalvo::Model::Customization
