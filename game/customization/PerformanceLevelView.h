#pragma once
// The artwork of one performance stage on the garage's modification panel; the panel shows the
// view of the stage selected.
#include "engine/scene/Component.h"
#include "game/core/SHash.h"

namespace Kalvo::View::Customization {

class PerformanceLevelView final : public Engine::Component {
public:
    const Utils::SHash& Hash() const { return _perfHash; }
    void Fields(Engine::Visitor& v) override { v("_perfHash", _perfHash); }

private:
    Utils::SHash _perfHash;
};

}  // namespace Kalvo::View::Customization
