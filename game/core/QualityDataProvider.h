#pragma once
// Per quality level: a tint colour and the post-processing profile used at that level; read once
// from the built-in resource "quality-data".
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/serialize/Visitor.h"
#include "game/core/GraphicsQuality.h"

namespace Kalvo::Model::DB {

struct QualityData {
    Utils::GraphicsQuality::ELevel level = Utils::GraphicsQuality::ELevel::None;
    Engine::Color color{1, 1, 1, 1};
    std::string postProcessProfile;  // resource path of the profile
    void Fields(Engine::Visitor& v) { v("level", level)("color", color)("postProcessProfile", postProcessProfile); }
};

class QualityDataProvider {
public:
    std::vector<QualityData> data;
    void Fields(Engine::Visitor& v) { v("data", data); }

    // A missing asset is the InvalidProgramError "Can't find resource SO".
    static const QualityDataProvider& Instance();
    // The first entry of that level; none logs an error and gives the first entry (a default one
    // when the asset has no entries).
    const QualityData& GetDataOfLevel(Utils::GraphicsQuality::ELevel level) const;
};

}  // namespace Kalvo::Model::DB
