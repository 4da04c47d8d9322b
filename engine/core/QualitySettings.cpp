/*
 * Keeps the preset names, the level in use and the change counter in one function-local static,
 * which starts with "High" chosen.
 */
#include "engine/core/QualitySettings.h"

namespace Engine {
namespace {

struct State {
    std::vector<std::string> names{"Low", "High"};
    int level = 1;
    int changes = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return S().names; }

void QualitySettings::SetNames(std::vector<std::string> names) {
    S().names = std::move(names);
    // Going from two names to one turns level 1 into 0; an empty list gives -1 here, which the
    // next line lifts to 0.
    if (S().level >= static_cast<int>(S().names.size())) S().level = static_cast<int>(S().names.size()) - 1;
    if (S().level < 0) S().level = 0;
}

int QualitySettings::GetQualityLevel() { return S().level; }

void QualitySettings::SetQualityLevel(int index, bool) {
    if (index < 0 || index >= static_cast<int>(S().names.size())) return;
    S().level = index;
    ++S().changes;
}

int QualitySettings::changeCount() { return S().changes; }

}  // namespace Engine
