#pragma once
// Video adverts through the platform's advertising service: rewarded ones the player starts from
// the hub, which pay the advert reward when watched to the end, and interstitial ones the story
// arms to appear on one of the next 3D scene loads. Keeps the rewarded advert's cool-down stamp.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/Connection.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/RandomSeed.h"
#include "engine/services/AdvertService.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/Manager.h"

namespace Kalvo::Managers {

class AdsManager final : public Manager {
public:
    enum class EAdType { Rewarded = 0, Interstitial = 1 };
    using Settings = Model::DB::ApplicationConfig::Ads;
    using ShowResult = Engine::AdvertShowResult;

    // Reads the application configuration's advert settings and starts initializing the service.
    AdsManager();
    explicit AdsManager(Settings settings);
    ~AdsManager() override;

    // True when the advert was watched to the end; false when adverts are off, not ready, failed
    // or skipped. A rewarded advert watched to the end restarts the cool-down.
    Engine::Task<bool> ShowAd(bool isAdRewardable);
    // Called after every 3D scene load: while armed with N, one of the next N calls shows an
    // interstitial (chances 1/N, 1/(N-1), ..., 1) and disarms.
    Engine::Task<> TryShowRandomAdAsync();
    // Arms the interstitial with `dice` loads; 0 or less disarms.
    void SetRandomAdDice(int dice) { _randomAdDice = dice; }
    int RandomAdDice() const { return _randomAdDice; }
    // For reproducible runs.
    void SeedDice(std::uint32_t seed) { _dice.seed(seed); }

    // Waits for the initialization; true when a rewarded advert could be loaded.
    Engine::Task<bool> GetRewardedAdAvailability();
    // Whole seconds since the last rewarded advert watched to the end, at most 2147483647.
    int GetTimeRewardedAdsShown() const;

    Engine::Task<std::string> LoadAdAsync(EAdType type, Engine::CancellationToken token = {});
    Engine::Task<ShowResult> ShowAdInternalAsync(EAdType type, Engine::CancellationToken token = {});
    // NotImplementedError naming any other value.
    const std::string& GetAdUnitId(EAdType type) const;
    bool IsAdRewardable(std::string_view placement) const { return placement == _settings.PlatformIdRewarded(); }

private:
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& error, const std::string& message);
    void OnLoaded(const std::string& placement);
    void OnFailedToLoad(const std::string& placement, const std::string& error, const std::string& message);
    void OnShowError(const std::string& placement, const std::string& message);
    void OnShowFinished(const std::string& placement, ShowResult result);

    Settings _settings;
    std::optional<Engine::TaskCompletionSource<bool>> _tcsInit;
    std::optional<Engine::TaskCompletionSource<std::string>> _tcsLoadAd;
    std::optional<Engine::TaskCompletionSource<ShowResult>> _tcsShowAd;
    // The outcome of the initialization once known, for callers that come after it.
    std::optional<bool> _initResult;
    int _randomAdDice = 0;
    std::mt19937 _dice{static_cast<std::uint32_t>(Engine::RandomSeed::Draw("advert dice"))};
    Engine::Connection _onInit, _onInitFailed, _onLoaded, _onFailedToLoad, _onReady, _onShowError, _onShowStart,
        _onShowFinished;
};

}  // namespace Kalvo::Managers
