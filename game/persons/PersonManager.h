#pragma once
// The story's persons: loads their layered artwork on demand (the hero's and one other person's
// by the hero's race), keeps one display state per person, swaps the raced artwork when the race
// changes, and saves and restores the states with the restore point.
#include <array>
#include <unordered_map>
#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/core/Manager.h"
#include "game/core/SHash.h"
#include "game/persistence/ISnapshot.h"
#include "game/persistence/PersonManagerSnapshot.h"
#include "game/persistence/PersonState.h"
#include "game/persons/PersonGraphicAsset.h"

namespace Kalvo::Managers {

class PersonManager final : public Manager, public Model::IRestorable<Model::PersonManagerSnapshot> {
public:
    using Snapshot = Model::PersonManagerSnapshot;
    using GraphicPtr = std::shared_ptr<Model::DB::PersonGraphicAsset>;

    // The hero first, then the other person whose artwork follows the hero's race.
    static const std::array<Utils::SHash, 2> RacePersons;

    PersonManager() : Manager(this) {}

    bool IsCached(const Utils::SHash& person) const;
    // person + "-" + race for the raced persons, else the person id.
    Utils::SHash GetPersonHashWithRace(const Utils::SHash& person) const;
    Engine::Task<> FetchAsync(Utils::SHash person, Engine::CancellationToken token = {});
    // Created from the loaded artwork on first request; a KeyNotFoundError when neither exists.
    Model::PersonState& GetState(const Utils::SHash& person) { return *GetSharedState(person); }
    // The same state as the person display holds it.
    std::shared_ptr<Model::PersonState> GetSharedState(const Utils::SHash& person);
    std::vector<Model::PersonState> GetAllStates() const;
    static bool IsMainCharacter(const Utils::SHash& person) { return person == RacePersons[0]; }
    // Not awaited by the wardrobe; the states keep their selections.
    Engine::Task<> ChangeRaceAsync(Utils::SHash race);
    void CleanupCachedData();
    // The loaded artwork under a raced id, or null.
    GraphicPtr Graphic(const Utils::SHash& racedPerson) const;

    Snapshot TakeSnapshot() override;
    void ApplySnapshot(const Snapshot& snap) override;

private:
    static bool IsRacePerson(const Utils::SHash& person);
    static bool HasRace();

    std::unordered_map<Utils::SHash, GraphicPtr> _graphics;  // by raced id
    // Stable addresses: panels listen to the states they draw. Kept in creation order.
    std::vector<std::shared_ptr<Model::PersonState>> _states;
};

}  // namespace Kalvo::Managers
