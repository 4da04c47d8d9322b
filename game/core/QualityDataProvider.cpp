#include "game/core/QualityDataProvider.h"

#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "game/core/CLog.h"

namespace Kalvo::Model::DB {

const QualityDataProvider& QualityDataProvider::Instance() {
    auto inst = Engine::Resources::Load<QualityDataProvider>("quality-data");
    if (!inst) throw Engine::InvalidProgramError("Can't find resource SO");
    return *inst;
}

const QualityData& QualityDataProvider::GetDataOfLevel(Utils::GraphicsQuality::ELevel level) const {
    for (const auto& d : data)
        if (d.level == level) return d;
    // The text names no level: the placeholder itself is part of the message.
    CLog::Error("[QualityDataProvide] can't find data for level '{level}'");
    static const QualityData none;
    return data.empty() ? none : data.front();
}

}  // namespace Kalvo::Model::DB
