/*
 * Runs video adverts by turning the advertising service's callbacks into awaitable tasks. The
 * constructor connects the callbacks and then starts the service. After that a load or show puts a
 * completion source into its slot, calls the service and hands out the task, and the matching
 * callback takes the source out and completes it. ShowAd chains loading and showing and turns
 * their exceptions into false; the random interstitial goes through it too. There is one slot per
 * kind of operation, so a load or show has to end before the next of its kind starts.
 */
#include "game/economy/AdsManager.h"

#include <algorithm>
#include <limits>

#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/CLog.h"
#include "game/economy/RewardManager.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/ProfileManager.h"

namespace Kalvo::Managers {

namespace {

using Engine::AdvertService;

std::string AdTypeName(AdsManager::EAdType type) {
    switch (type) {
        case AdsManager::EAdType::Rewarded: return "Rewarded";
        case AdsManager::EAdType::Interstitial: return "Interstitial";
    }
    // A value outside the enumeration keeps its number, so the error from GetAdUnitId reads
    // "advert type 7" for 7.
    return std::to_string(static_cast<int>(type));
}

// Takes the pending source out, so a callback completes it once.
template <class T>
std::optional<T> Take(std::optional<T>& slot) {
    // Moving from an optional leaves it engaged, so the exchange with nullopt is what really
    // empties the slot. It also frees the slot before the source is completed, so code resumed by
    // the completion can start a new operation without losing its source.
    return std::exchange(slot, std::nullopt);
}

}  // namespace

AdsManager::AdsManager() : AdsManager(Model::DB::ApplicationConfig::Instance()._ads) {}

AdsManager::AdsManager(Settings settings) : Manager(this), _settings(std::move(settings)) {
    // The source and the connections come before Initialize, so a callback raised during that call
    // finds both in place.
    _tcsInit.emplace();
    _onInit = AdvertService::OnInitializationComplete().Connect([this] { OnInitializationComplete(); });
    _onInitFailed = AdvertService::OnInitializationFailed().Connect(
        [this](const std::string& e, const std::string& m) { OnInitializationFailed(e, m); });
    _onLoaded = AdvertService::OnLoaded().Connect([this](const std::string& p) { OnLoaded(p); });
    _onFailedToLoad = AdvertService::OnFailedToLoad().Connect(
        [this](const std::string& p, const std::string& e, const std::string& m) { OnFailedToLoad(p, e, m); });
    _onReady = AdvertService::OnReady().Connect([](const std::string& p) { CLog::Info("ad ready: '" + p + "'"); });
    _onShowError = AdvertService::OnShowError().Connect(
        [this](const std::string& p, const std::string& m) { OnShowError(p, m); });
    _onShowStart =
        AdvertService::OnShowStart().Connect([](const std::string& p) { CLog::Info("start show add: '" + p + "'"); });
    _onShowFinished = AdvertService::OnShowFinished().Connect(
        [this](const std::string& p, ShowResult r) { OnShowFinished(p, r); });
    // The registry is read at each load, so a later manager takes over and none is left dangling.
    SceneLoader::TryShowRandomAd = []() -> Engine::Task<> {
        if (auto* ads = Manager::Ads()) co_await ads->TryShowRandomAdAsync();
    };
    AdvertService::Initialize(_settings.PlatformGameId(), _settings.isTestMode, _settings.isPerPlacementLifecycle);
    // A service brought up earlier in this run does not call back again.
    if (AdvertService::IsInitialized()) OnInitializationComplete();
}

AdsManager::~AdsManager() = default;

void AdsManager::OnInitializationComplete() {
    _initResult = true;
    auto tcs = Take(_tcsInit);
    // This can run twice, from the service's event and from the constructor's own check. The
    // second run finds the slot empty and stops before logging again.
    if (!tcs) return;
    CLog::Info("[AdsManager] inited successful", "green");
    tcs->TrySetResult(true);
}

void AdsManager::OnInitializationFailed(const std::string& error, const std::string& message) {
    // Failure is an ordinary result here: whoever waits on the initialization gets false, not an
    // exception.
    _initResult = false;
    auto tcs = Take(_tcsInit);
    CLog::Error("advertising service initialization failed: " + error + " - " + message);
    if (tcs) tcs->TrySetResult(false);
}

void AdsManager::OnLoaded(const std::string& placement) {
    if (placement.empty()) throw Engine::ArgumentError("the loaded placement id is empty");
    auto tcs = Take(_tcsLoadAd);
    if (tcs) tcs->TrySetResult(placement);
    CLog::Info("Ads loaded");
}

void AdsManager::OnFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) {
    const std::string text = "Error loading Ad. '" + placement + "' | " + error + " | " + message;
    auto tcs = Take(_tcsLoadAd);
    // The awaiting caller sees a failed load as an exception carrying the placement and both
    // service texts; ShowAd and GetRewardedAdAvailability log it and return false.
    if (tcs) tcs->TrySetException(std::make_exception_ptr(Engine::OperationCanceledError(text)));
}

void AdsManager::OnShowError(const std::string& placement, const std::string& message) {
    auto tcs = Take(_tcsShowAd);
    if (tcs)
        tcs->TrySetException(std::make_exception_ptr(
            Engine::OperationCanceledError("the advert '" + placement + "' cannot be shown: '" + message + "'")));
}

void AdsManager::OnShowFinished(const std::string& placement, ShowResult result) {
    // The reward depends on the placement and a full viewing, not on a pending ShowAd, and it is
    // started without being awaited. Analytics records the advert whatever the result, so skipped
    // ones count there too.
    if (result == ShowResult::Finished && IsAdRewardable(placement))
        if (auto* rewards = Manager::Rewards())
            Engine::FireAndForget(rewards->GiveReward(Model::DB::ERewardType::AdWatched), "the advert reward");
    if (auto* analytics = Manager::Analytics()) analytics->AdWatched(placement);
    CLog::Info("ad finished '" + placement + "' wit result: " + Engine::ToString(result));
    auto tcs = Take(_tcsShowAd);
    if (tcs) tcs->TrySetResult(result);
}

const std::string& AdsManager::GetAdUnitId(EAdType type) const {
    switch (type) {
        case EAdType::Rewarded: return _settings.PlatformIdRewarded();
        case EAdType::Interstitial: return _settings.PlatformIdInterstitial();
    }
    throw Engine::NotImplementedError("advert type " + AdTypeName(type));
}

Engine::Task<std::string> AdsManager::LoadAdAsync(EAdType type, Engine::CancellationToken token) {
    // The token is checked once, before anything starts; a later cancellation does not end the
    // wait. This is a plain function, not a coroutine, so the exception leaves the call itself.
    token.ThrowIfCancellationRequested();
    const std::string& placement = GetAdUnitId(type);
    _tcsLoadAd.emplace();
    // Take the task before calling the service: a callback that arrives inside Load empties the
    // slot, and reading the task from it afterwards would access an empty optional.
    auto task = _tcsLoadAd->Task();
    AdvertService::Load(placement);
    CLog::Info("Loading Ad: " + placement);
    return task;
}

Engine::Task<AdsManager::ShowResult> AdsManager::ShowAdInternalAsync(EAdType type, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const std::string& placement = GetAdUnitId(type);
    _tcsShowAd.emplace();
    // As in LoadAdAsync, the task is fetched first because a callback during Show would empty the
    // slot.
    auto task = _tcsShowAd->Task();
    AdvertService::Show(placement);
    return task;
}

Engine::Task<bool> AdsManager::ShowAd(bool isAdRewardable) {
    if (!AdvertService::IsInitialized() || !_settings.isEnabled) co_return false;
    // This setting holds back interstitials only; rewarded adverts pass.
    if (!isAdRewardable && _settings.disableNonRewardable) co_return false;
    const EAdType type = isAdRewardable ? EAdType::Rewarded : EAdType::Interstitial;
    try {
        // An advert that is already ready skips the load; otherwise the coroutine resumes once
        // OnLoaded or OnFailedToLoad completes the task.
        if (!AdvertService::IsReady(GetAdUnitId(type))) co_await LoadAdAsync(type);
        const ShowResult result = co_await ShowAdInternalAsync(type);
        const bool finished = result == ShowResult::Finished;
        // Only a rewarded advert watched to the end moves the stamp that GetTimeRewardedAdsShown
        // measures from. A finished interstitial returns true and leaves the cool-down alone.
        if (finished && isAdRewardable)
            if (auto* profile = Manager::Profile()) profile->User().TimeRewardedAdShown(Utils::DateTime::Now());
        co_return finished;
    } catch (const std::exception& e) {
        CLog::Error(std::string("Ads Exception catch: ") + e.what());
    }
    co_return false;
}

Engine::Task<> AdsManager::TryShowRandomAdAsync() {
    if (_randomAdDice <= 0) return Engine::CompletedTask();
    // With 3 armed, the draws are from 0..2, then 0..1, then 0 alone, so the third call is certain
    // to hit. Each of the three calls has the same overall chance of 1/3. The roll happens at the
    // call itself, since this function is not a coroutine.
    const int r = std::uniform_int_distribution<int>(0, _randomAdDice - 1)(_dice);
    --_randomAdDice;
    if (r != 0) return Engine::CompletedTask();
    _randomAdDice = -1;
    // The manager is passed as a parameter because a coroutine keeps its parameters in its frame,
    // while a capture would die with the temporary lambda.
    return [](AdsManager* self) -> Engine::Task<> { co_await self->ShowAd(false); }(this);
}

Engine::Task<bool> AdsManager::GetRewardedAdAvailability() {
    try {
        if (!AdvertService::IsInitialized()) {
            // The slot is engaged as long as _initResult is unset, because both initialization
            // callbacks set the result and take the source together. Testing the result first
            // keeps the dereference valid.
            const bool inited = _initResult ? *_initResult : co_await _tcsInit->Task();
            if (!inited) co_return false;
        }
        co_await LoadAdAsync(EAdType::Rewarded);
        co_return true;
    } catch (const std::exception& e) {
        CLog::Error(std::string("rewarded advert unavailable: ") + e.what());
    }
    co_return false;
}

int AdsManager::GetTimeRewardedAdsShown() const {
    auto* profile = Manager::Profile();
    // Without a profile the cool-down counts as long over.
    if (!profile) return std::numeric_limits<int>::max();
    const double seconds = Utils::DateTime::Now().SecondsSince(profile->User().TimeRewardedAdShown());
    // Clamping comes before the cast because converting a double beyond the int range is
    // undefined. A clock set back gives 0, and fractions are cut: 59.9 becomes 59.
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace Kalvo::Managers
