/*
 * Applies one lowering value in two places, the body's transform and the body controller, and
 * skips either one whose reference is unset.
 */
#include "game/customization/LoweringCustomizer.h"

#include "engine/serialize/Visitor.h"
#include "game/vehicles/BodyControl.h"

namespace Kalvo::Model::Customization {

void LoweringCustomizer::Apply(const CustomizationItem& item) {
    // Casting to a reference throws std::bad_cast for another item type, before anything has
    // moved.
    const float value = dynamic_cast<const LoweringItem&>(item).lowering;
    if (lowering) lowering->SetLocalPosition({0, value, 0});
    if (_bodyControl) _bodyControl->SetLowering(value);
}

void LoweringCustomizer::Fields(Engine::Visitor& v) { v("lowering", lowering)("_bodyControl", _bodyControl); }

}  // namespace Kalvo::Model::Customization
