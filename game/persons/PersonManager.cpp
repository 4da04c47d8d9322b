/*
 * Keeps artwork by raced id and display states by plain person id, and binds one to the other.
 * FetchAsync fills both stores, GetSharedState creates a state from loaded artwork, and
 * ChangeRaceAsync and ApplySnapshot attach artwork to states again. A person therefore needs a
 * fetch or a restored state before its state is asked for.
 */
#include "game/persons/PersonManager.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/flow/AssetLocator.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Managers {

using Model::PersonState;
using Utils::SHash;

// The order matters: IsMainCharacter compares with the first entry.
const std::array<SHash, 2> PersonManager::RacePersons{SHash("hero"), SHash("vera")};

bool PersonManager::IsRacePerson(const SHash& person) {
    return std::find(RacePersons.begin(), RacePersons.end(), person) != RacePersons.end();
}

// For a raced person this asks about the current race only; artwork loaded for another race does
// not count.
bool PersonManager::IsCached(const SHash& person) const {
    ExtenssionsAssertables::ThrowIfEmpty(person);
    return _graphics.contains(GetPersonHashWithRace(person));
}

// With the race "a", "hero" becomes "hero-a", while a person outside RacePersons keeps the plain
// id. The race is read on each call, so an id kept from before a race change still names the old
// artwork.
SHash PersonManager::GetPersonHashWithRace(const SHash& person) const {
    if (!IsRacePerson(person)) return person;
    return SHash(person.ToString() + "-" + Manager::Profile()->Story().Race().ToString());
}

PersonManager::GraphicPtr PersonManager::Graphic(const SHash& racedPerson) const {
    auto it = _graphics.find(racedPerson);
    return it == _graphics.end() ? nullptr : it->second;
}

Engine::Task<> PersonManager::FetchAsync(SHash person, Engine::CancellationToken token) {
    CLog::Info("fetching person '" + person.ToString() + "' graphic async...", "grey");
    ExtenssionsAssertables::ThrowIfEmpty(person);
    token.ThrowIfCancellationRequested();
    // Fixed before the load, so the artwork is stored under the id it was loaded by.
    const SHash raced = GetPersonHashWithRace(person);
    auto asset = co_await Manager::AssetLocator()->LoadAsync<Model::DB::PersonGraphicAsset>(raced.ToString());
    // Checked again after the wait, so a fetch cancelled meanwhile stores nothing.
    token.ThrowIfCancellationRequested();
    if (!asset) throw Engine::InvalidOperationError("no graphic asset for person '" + raced.ToString() + "'");
    // Must come before GetState, which builds a missing state from this entry and would throw
    // without it.
    _graphics[raced] = asset;
    PersonState& state = GetState(person);
    state.ChangeGraphic(asset);
    state.IsMainCharacter = IsMainCharacter(person);
}

// An existing state is returned even when its artwork is not loaded, as after a restore; only
// creating one needs the artwork.
std::shared_ptr<PersonState> PersonManager::GetSharedState(const SHash& person) {
    for (auto& s : _states)
        if (s->Hash() == person) return s;
    auto asset = Graphic(GetPersonHashWithRace(person));
    if (!asset) throw Engine::KeyNotFoundError("no state for person '" + person.ToString() + "'");
    // Keyed by the plain person id, so that a raced person's saved state is found after a restore.
    auto state = std::make_shared<PersonState>(person, asset);
    // The default state carries the asset's id, so only its selections are taken over.
    const PersonState defaults = asset->GetDefaultState();
    for (const auto& selector : defaults.Selectors()) state->ChangeState(selector);
    _states.push_back(state);
    return state;
}

std::vector<PersonState> PersonManager::GetAllStates() const {
    std::vector<PersonState> out;
    out.reserve(_states.size());
    for (const auto& s : _states) out.push_back(*s);
    return out;
}

Engine::Task<> PersonManager::ChangeRaceAsync(SHash race) {
    // Collected before the race changes, because the look-up key follows the current race. Artwork
    // of the old race stays loaded, so changing back needs no new load.
    std::vector<SHash> loaded;
    for (const auto& person : RacePersons)
        if (_graphics.contains(GetPersonHashWithRace(person))) loaded.push_back(person);
    Manager::Profile()->Story().ChangeRace(race);
    for (const auto& person : loaded) {
        const SHash raced = GetPersonHashWithRace(person);
        if (!_graphics.contains(raced)) co_await FetchAsync(person);
        PersonState& state = GetState(person);
        // A fresh fetch has attached it already; one redraw is enough.
        if (state.Graphic() != Graphic(raced)) state.ChangeGraphic(Graphic(raced));
    }
}

bool PersonManager::HasRace() {
    const auto& inventory = Manager::Profile()->Story().Person();
    return inventory.HasCategory(SHash::Race) && inventory.GetEquippedItem(SHash::Race).IsValid();
}

// Whoever still shares a state keeps it alive, but the next request here creates a different
// object.
void PersonManager::CleanupCachedData() {
    _graphics.clear();
    _states.clear();
}

PersonManager::Snapshot PersonManager::TakeSnapshot() {
    Snapshot snap;
    snap.states = GetAllStates();
    return snap;
}

void PersonManager::ApplySnapshot(const Snapshot& snap) {
    _states.clear();
    for (const auto& s : snap.states) {
        // The last record of a person wins and takes the later place: hero, vera, hero restores as
        // vera, hero.
        std::erase_if(_states, [&](const auto& kept) { return kept->Hash() == s.Hash(); });
        auto state = std::make_shared<PersonState>(s);
        // Callers fetch only what is not loaded, so a loaded asset is attached here, not on a fetch.
        auto loaded = IsRacePerson(s.Hash()) && !HasRace() ? nullptr : Graphic(GetPersonHashWithRace(s.Hash()));
        // Null when the artwork is not loaded or a raced person has no race yet; FetchAsync
        // attaches it later.
        state->ChangeGraphic(loaded);
        state->IsMainCharacter = IsMainCharacter(s.Hash());
        _states.push_back(std::move(state));
    }
}

}  // namespace Kalvo::Managers
