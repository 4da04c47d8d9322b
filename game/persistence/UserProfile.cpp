/*
 * Keeps the player's counts, timestamps, visited scenes and episodes in memory and trades them
 * with the save system as a snapshot. A spend or an add checks its amount first, then changes the
 * count, raises its event and asks the RestoreManager for a save; nothing is written to disk here.
 * The tasks handed back are already finished, so awaiting them gives the result at once.
 * ApplySnapshot goes through the public time setters, so a restore needs a registered
 * RestoreManager just as a change does.
 */
#include "game/persistence/UserProfile.h"

#include <limits>

#include "engine/core/Errors.h"
#include "game/core/CLog.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/RestoreManager.h"

namespace Kalvo::Model {

namespace {

using Managers::FileManager;
using Managers::Manager;

// Called before a field is touched, so a refused amount leaves the profile as it was. Zero passes.
void RefuseNegative(int amount, std::string_view what) {
    if (amount < 0)
        throw Engine::ArgumentError("the amount of " + std::string(what) + " must not be negative (" +
                                    std::to_string(amount) + ")");
}

// Compares the amount with the room left, because the sum itself could overflow, which is
// undefined for a signed int. At a count of 2147483600 the room is 47: adding 47 passes, adding 48
// throws. The count must be zero or more for the subtraction to hold.
int Added(int count, int amount, std::string_view what) {
    RefuseNegative(amount, what);
    if (amount > std::numeric_limits<int>::max() - count)
        throw Engine::ArgumentError("adding " + std::to_string(amount) + " " + std::string(what) +
                                    " to " + std::to_string(count) + " overflows the count");
    return count + amount;
}

}  // namespace

void UserProfile::ScheduleSave() {
    Managers::RestoreManager* restore = Manager::Restore();
    if (!restore) throw Engine::InvalidOperationError("no RestoreManager is registered to save the user profile");
    restore->ScheduleSave(FileManager::EType::ProfileUser);
}

Engine::Task<int> UserProfile::GetCoinsAsync() const { return Engine::FromResult(_coin); }

Engine::Task<int> UserProfile::GetCupsAsync() const { return Engine::FromResult(_cup); }

// Spending exactly what is held succeeds and leaves 0. Spending 0 also succeeds, and still raises
// the event and asks for a save.
Engine::Task<bool> UserProfile::TrySpendCoinsAsync(int amount) {
    RefuseNegative(amount, "coins");
    if (_coin < amount) return Engine::FromResult(false);
    _coin -= amount;
    OnCoinsUpdated.Invoke(_coin);
    ScheduleSave();
    return Engine::FromResult(true);
}

Engine::Task<bool> UserProfile::TrySpendCupsAsync(int amount) {
    RefuseNegative(amount, "cups");
    if (_cup < amount) return Engine::FromResult(false);
    // The timer test needs the count on both sides of the spend. With a maximum of 5, going from 6
    // to 4 starts the timer; 7 to 5 does not, and 4 to 3 leaves the running timer alone.
    const int before = _cup;
    _cup -= amount;
    // From the maximum (or above) to below it, by one cup or more: the refill timer starts now.
    if (_maxCups && before >= _maxCups() && _cup < _maxCups()) TimeCupUsed(DateTime::Now());
    OnCupsChanged.Invoke(_cup);
    ScheduleSave();
    return Engine::FromResult(true);
}

Engine::Task<bool> UserProfile::TryAddCoinsAsync(int amount) {
    // Added either returns the full sum or throws before the assignment, so the count never holds
    // a partial result.
    _coin = Added(_coin, amount, "coins");
    ScheduleSave();
    OnCoinsUpdated.Invoke(_coin);
    return Engine::FromResult(true);
}

Engine::Task<bool> UserProfile::TryAddCupsAsync(int amount) {
    _cup = Added(_cup, amount, "cups");
    ScheduleSave();
    OnCupsChanged.Invoke(_cup);
    return Engine::FromResult(true);
}

// Does not compare with the old value: the same or an earlier time is stored too and asks for a
// save.
void UserProfile::SetTime(DateTime& field, DateTime t) {
    field = t;
    ScheduleSave();
}

void UserProfile::TimeAppOpened(DateTime t) { SetTime(_tao, t); }
void UserProfile::TimeCupUsed(DateTime t) { SetTime(_tcu, t); }
void UserProfile::TimeRewardedAdShown(DateTime t) { SetTime(_trs, t); }
void UserProfile::TimeOfferOfTheDayBought(DateTime t) { SetTime(_toodb, t); }

void UserProfile::NotificationId(int id) {
    _nid = id;
    ScheduleSave();
}

bool UserProfile::HasEnteredScene(std::string_view sceneId) const {
    return _enteredSceneIndex.find(sceneId) != _enteredSceneIndex.end();
}

// The index decides and the list follows, so both hold the same ids and a repeated id keeps its
// first place. No save is asked for here, which lets ApplySnapshot refill the set through it.
bool UserProfile::AddEnteredScene(std::string_view sceneId) {
    if (!_enteredSceneIndex.emplace(sceneId).second) return false;
    _enteredSceneSet.emplace_back(sceneId);
    return true;
}

void UserProfile::RegisterEnteredScene(std::string_view sceneId) {
    if (AddEnteredScene(sceneId)) ScheduleSave();
}

bool UserProfile::RegisterEpisodeVisited(std::string_view story, std::string_view episode) {
    const bool first = _endedEpisodes.TryAdd(story, episode);
    CLog::Info("Story '" + std::string(story) + "' Ep '" + std::string(episode) + "' firstTime " +
               (first ? "True" : "False"));
    return first;
}

// The running manager wins over _lg, so a language changed there after the last restore still
// reaches the snapshot.
std::string UserProfile::CurrentLanguage() const {
    if (const auto* loc = Manager::UILocalization()) return loc->LangID();
    return _lg;
}

void UserProfile::ApplyLanguage(const std::string& lg) {
    // Stored before the manager is looked up, so a run without one writes back the language it
    // read.
    _lg = lg;
    auto* loc = Manager::UILocalization();
    if (!loc) return;
    try {
        loc->ChangeLang(lg);
    } catch (const Engine::ArgumentError& e) {
        // A language this build no longer ships must not stop every start: use the default one.
        CLog::Error("user profile language '" + lg + "' is not available (" + e.what() +
                    "); the default language is used");
        loc->ChangeLang("");
    }
}

UserProfile::Snapshot UserProfile::TakeSnapshot() {
    Snapshot s;
    s.coins = _coin;
    s.cups = _cup;
    s.lg = CurrentLanguage();
    s.lastTimeEntered = _tao.ticks;
    s.timeCupUsed = _tcu.ticks;
    s.timeRewardedAds = _trs.ticks;
    s.timeOfferOfTheDayBought = _toodb.ticks;
    s.notificationId = _nid;
    s.enteredScenes = _enteredSceneSet;
    s.endedEpisodes = _endedEpisodes.ToArray();
    return s;
}

void UserProfile::ApplySnapshot(const Snapshot& snap) {
    // Coins and cups are set directly and raise no event: whoever shows them must read them again
    // after a restore.
    _coin = snap.coins;
    _cup = snap.cups;
    ApplyLanguage(snap.lg);
    TimeAppOpened(DateTime::FromTicks(snap.lastTimeEntered));
    TimeCupUsed(DateTime::FromTicks(snap.timeCupUsed));
    TimeRewardedAdShown(DateTime::FromTicks(snap.timeRewardedAds));
    TimeOfferOfTheDayBought(DateTime::FromTicks(snap.timeOfferOfTheDayBought));
    _nid = snap.notificationId;
    // List and index must be emptied together: an id left in the index would be refused below and
    // go missing from the list. Repeats in the file collapse, so a, b, a loads as a, b.
    _enteredSceneSet.clear();
    _enteredSceneIndex.clear();
    _enteredSceneSet.reserve(snap.enteredScenes.size());
    _enteredSceneIndex.reserve(snap.enteredScenes.size());
    for (const auto& id : snap.enteredScenes) AddEnteredScene(id);
    _endedEpisodes.FromArray(snap.endedEpisodes);
}

}  // namespace Kalvo::Model
