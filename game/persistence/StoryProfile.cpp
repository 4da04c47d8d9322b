#include "game/persistence/StoryProfile.h"

#include "engine/core/Errors.h"
#include "game/core/Extenssions.h"
#include "game/persistence/RestoreManager.h"

namespace Kalvo::Model {

using Utils::SHash;

StoryProfile::StoryProfile()
    : _prsChanged(_prs.OnChanged.Connect([this] { OnSomethingChanged(); })),
      _carChanged(_car.OnChanged.Connect([this] { OnSomethingChanged(); })) {}

void StoryProfile::OnSomethingChanged() {
    Managers::RestoreManager* restore = Managers::Manager::Restore();
    if (!restore) throw Engine::InvalidOperationError("no RestoreManager is registered to save the story profile");
    restore->ScheduleSave(Managers::FileManager::EType::ProfileStory);
}

SHash StoryProfile::Race() const {
    const SHash race = _prs.GetEquippedItem(SHash::Race);
    ExtenssionsAssertables::ThrowIfEmpty(race);
    return race;
}

void StoryProfile::ChangeRace(const SHash& hash) {
    if (!_prs.HasCategory(SHash::Race) || !_prs.HasItem(SHash::Race, hash))
        throw Engine::ArgumentError("unexpected race '" + hash.ToString() + "'");
    _prs.EquipItem(SHash::Race, hash);
}

StoryProfile::Snapshot StoryProfile::TakeSnapshot() { return {{}, _car.TakeSnapshot(), _prs.TakeSnapshot()}; }

void StoryProfile::ApplySnapshot(const Snapshot& snap) {
    _prs.ApplySnapshot(snap.iprs);
    _car.ApplySnapshot(snap.icar);
}

}  // namespace Kalvo::Model
