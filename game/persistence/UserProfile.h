#pragma once
// What belongs to the player across all stories: coins and cups, the timestamps behind rewards,
// offers and the cup timer, the last notification id, the analytics checkpoints already reported
// the finished episodes and the store purchases already granted. Every lasting change asks for one user-profile save at frame end.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "game/persistence/DateTime.h"
#include "game/persistence/EpisodeEndTracker.h"
#include "game/persistence/ISnapshot.h"
#include "game/persistence/UserProfileSnapshot.h"

namespace Kalvo::Model {

class UserProfile final : public IRestorable<UserProfileSnapshot> {
public:
    using Snapshot = UserProfileSnapshot;
    using DateTime = Utils::DateTime;

    // Raised with the new count.
    Engine::Event<int> OnCoinsUpdated;
    Engine::Event<int> OnCupsChanged;

    Engine::Task<int> GetCoinsAsync() const;
    Engine::Task<int> GetCupsAsync() const;
    // False (and no change) when fewer are held. A negative amount is an ArgumentError: it would
    // create money.
    Engine::Task<bool> TrySpendCoinsAsync(int amount);
    Engine::Task<bool> TrySpendCupsAsync(int amount);
    // A negative amount, or one the count cannot hold, is an ArgumentError and changes nothing.
    Engine::Task<bool> TryAddCoinsAsync(int amount);
    Engine::Task<bool> TryAddCupsAsync(int amount);

    // Adds a purchase's coins and cups and remembers its transaction id, in one step; false (and no
    // change) when that transaction was granted already. An empty id cannot be told apart from
    // another purchase: it is granted and not remembered. Bad amounts as for TryAdd*.
    bool TryGrantPurchase(std::string_view transactionId, int coins, int cups);
    bool IsPurchaseGranted(std::string_view transactionId) const;

    // Setters schedule a save.
    DateTime TimeAppOpened() const { return _tao; }
    void TimeAppOpened(DateTime t);
    DateTime TimeCupUsed() const { return _tcu; }
    void TimeCupUsed(DateTime t);
    DateTime TimeRewardedAdShown() const { return _trs; }
    void TimeRewardedAdShown(DateTime t);
    DateTime TimeOfferOfTheDayBought() const { return _toodb; }
    void TimeOfferOfTheDayBought(DateTime t);
    int NotificationId() const { return _nid; }
    void NotificationId(int id);

    bool HasEnteredScene(std::string_view sceneId) const;
    // Saves only when the id is new.
    void RegisterEnteredScene(std::string_view sceneId);
    // True the first time this story's episode is recorded; saves nothing by itself.
    bool RegisterEpisodeVisited(std::string_view story, std::string_view episode);

    // The rewards' maximum cup count; a spend from that maximum starts the refill timer.
    void SetMaxCupsSource(std::function<int()> maxCups) { _maxCups = std::move(maxCups); }

    Snapshot TakeSnapshot() override;
    void ApplySnapshot(const Snapshot& snap) override;

private:
    void ScheduleSave();
    void SetTime(DateTime& field, DateTime t);
    std::string CurrentLanguage() const;
    void ApplyLanguage(const std::string& lg);
    bool AddEnteredScene(std::string_view sceneId);

    // The record's names with one underscore: a double one is reserved in C++.
    int _coin = 0;
    int _cup = 0;
    // Looks up texts without copying them into a string.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // A set kept in insertion order: the list as the file has it, and an index for lookups.
    std::vector<std::string> _enteredSceneSet;
    std::unordered_set<std::string, TextHash, std::equal_to<>> _enteredSceneIndex;
    EpisodeEndTracker _endedEpisodes;
    std::vector<std::string> _grantedTransactions;
    DateTime _tao, _tcu, _trs, _toodb;
    int _nid = -1;
    std::function<int()> _maxCups;
    std::string _lg;  // the language kept for the file when no localization manager runs
};

}  // namespace Kalvo::Model
