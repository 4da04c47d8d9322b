/*
 * Runs the hub from finding its panels to the press of play. ActivateAsync looks the panels up and
 * connects their events; FlowAsync then waits on _taskSource, which OnPlayClicked completes,
 * either directly or through OnRestartClicked. The handlers are started without being awaited, so
 * one can still be waiting for an animation or a popup while another runs. That is why the panel
 * refs they share are often tested again after a wait. The store, settings and page handlers hide
 * what is on screen before they bring up the next thing.
 */
#include "game/flow/HubMenuFlow.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ApplicationConfig.h"
#include "game/economy/AdsManager.h"
#include "game/economy/RewardManager.h"
#include "game/core/ApplicationSettings.h"
#include "game/core/CLog.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/localization/UILocalizationManager.h"
#include "game/flow/ShippedStory.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persons/PersonManager.h"

namespace Kalvo::Model::Flowables {

namespace {

using Managers::Manager;
using View::HubAnimatorUIPanel;
using EAnimationType = HubAnimatorUIPanel::EAnimationType;
using ERewardType = Managers::RewardManager::ERewardType;

// Without an analytics manager the checkpoint is skipped.
void Checkpoint(const char* name) {
    if (auto* analytics = Manager::Analytics()) analytics->Checkpoint(name);
}

// A missing or duplicate panel throws here, since validation stays on; the Ref lets handlers test
// the panel again after a wait.
template <class T>
Engine::Ref<T> LocateUI() {
    return Engine::Ref<T>(Manager::ObjectLocator()->LocateUI<T>());
}

}  // namespace

std::string HubMenuFlow::SeasonNameID() { return kLabelStory; }

void HubMenuFlow::Start(Engine::Task<> handler, const char* what) { Engine::FireAndForget(std::move(handler), what); }

Engine::Task<> HubMenuFlow::ActivateAsync(Engine::CancellationToken token) {
    // Base activation goes first, since the lookups below throw unless the hub's panels can be
    // found.
    co_await SpecialSceneFlowable::ActivateAsync(token);
    // Each switch set to its own stored value: setting it is what applies it.
    Utils::ApplicationSettings::Audio::SetEnabled(Utils::ApplicationSettings::Audio::Enabled());
    Utils::ApplicationSettings::Notifications::SetEnabled(Utils::ApplicationSettings::Notifications::Enabled());
    // Set before StorySaveAvailable is asked further down, so that the answer concerns this
    // story's saves.
    Manager::Files()->SetStory(SeasonNameID());

    _menu = LocateUI<View::HubMenuPanel>();
    _popups = LocateUI<View::HubMenuPopups>();
    _cupTimer = LocateUI<View::CupTimer>();
    _ui = LocateUI<HubAnimatorUIPanel>();
    _connections.push_back(_cupTimer->OnCupTimerTick.Connect([this] { Start(OnCupTimerTick(), "hub cup timer"); }));
    _coinsView = LocateUI<View::UICoinsCupsViewPanel>();
    _connections.push_back(_coinsView->OnStoreClicked.Connect([this] { Start(OnStoreClicked(), "hub store"); }));

    _menu->Show();
    _popups->Show();
    // Not awaited: the wiring below goes on while the hub is being shown.
    Engine::FireAndForget(_ui->ShowAsync({}), "showing the hub");

    _connections.push_back(_menu->OnPlayClicked.Connect([this] { Start(OnPlayClicked(), "hub play"); }));
    _connections.push_back(_menu->OnRestartClicked.Connect([this] { Start(OnRestartClicked(), "hub restart"); }));
    _connections.push_back(_menu->OnAdsClicked.Connect([this] { Start(OnAdsClicked(), "hub advert"); }));
    _connections.push_back(_menu->OnSettingsClicked.Connect([this] { Start(OnSettingsClicked(), "hub settings"); }));

    _menu->Setup(Manager::Files()->StorySaveAvailable());
    _menu->HackyBlackBGVisible(false);

    _settings = LocateUI<View::HubSettingsPanel>();
    _connections.push_back(_settings->OnHidden.Connect([this] { Start(OnSettingsHidden(), "hub settings hidden"); }));

    if (auto* persons = Manager::Person()) persons->CleanupCachedData();
    Checkpoint("onboarding_menuopen");

    // Page 0 is the hub itself, so the trailer, the other page, starts hidden.
    _rovantaTrailer = LocateUI<View::UIRovantaTrailerPanel>();
    _rovantaTrailer->Hide();
    _storySelect = LocateUI<View::UIHubStorySelectPanel>();
    _connections.push_back(
        _storySelect->OnStorySelected.Connect([this](bool next) { Start(OnStorySelected(next), "hub page"); }));
    // The arrows stay hidden until ShowArrowsLater, started by FlowAsync, brings them up.
    _storySelect->Hide();

    // Neither is awaited, so the advert check and a daily reward popup do not hold up activation.
    Start(SetupAdsButton(), "hub advert button");
    Start(StartRewardSystem(), "hub rewards");
    CLog::Info("HubMenu: Activated successful. App version number: " + Model::DB::ApplicationConfig::buildNumber());
}

Engine::Task<> HubMenuFlow::FlowAsync(Engine::CancellationToken) {
    // Not its Hide(): that tells the hub to come back, and the hub is only now coming up.
    _settings->UIPanel::Hide();
    Start(ShowArrowsLater(), "hub arrows");
    if (auto* audio = Manager::Audio(); audio && audio->Music()) audio->Music()->Play(kHubMusic, 2, 0);
    // Only the play button ends the hub.
    co_await _taskSource.Task();
}

Engine::Task<> HubMenuFlow::ShowArrowsLater() {
    co_await Engine::Delay(1300);
    if (_storySelect) _storySelect->Show();
}

// Without both managers the button is left as it was. The menu is tested after the availability
// answer, because it may be gone by then.
Engine::Task<> HubMenuFlow::SetupAdsButton() {
    auto* ads = Manager::Ads();
    auto* rewards = Manager::Rewards();
    if (!ads || !rewards) co_return;
    const bool available = co_await ads->GetRewardedAdAvailability();
    if (_menu) _menu->Setup(std::pair<bool, int>(available, rewards->GetReward(ERewardType::AdWatched).coins));
}

Engine::Task<> HubMenuFlow::StartRewardSystem() {
    auto* rewards = Manager::Rewards();
    if (!rewards) co_return;
    const int cups = co_await Manager::Profile()->User().GetCupsAsync();
    if (_cupTimer) _cupTimer->Setup(View::CupTimer::Params(rewards->MaxCups(), rewards->SecondsPerCup(), cups));
    co_await rewards->CheckAccumulatedCupsAsync();
    // The daily check runs in any case; its popup opens only if the check returns true and the
    // popups still exist.
    if (co_await rewards->CheckDailyRewardsAsync() && _popups) co_await _popups->DailyReward()->GetResultAsync({});
}

// Two gates come before the thanks popup: the player must answer Right, and ShowAd must return
// true. Otherwise the handler ends silently.
Engine::Task<> HubMenuFlow::OnAdsClicked() {
    auto* ads = Manager::Ads();
    if (!_popups || !ads) co_return;
    if (co_await _popups->WatchAd()->GetResultAsync({}) != View::EPopupButtons::Right) co_return;
    if (!co_await ads->ShowAd(true)) co_return;
    std::string text = Manager::UILocalization()->GetString(std::string_view("ADDCOLLECT_M-P-UP_TEXT"));
    const int coins = Manager::Rewards() ? Manager::Rewards()->GetReward(ERewardType::AdWatched).coins : 0;
    // Only the first "{0}" is replaced: with 25 coins, "You got {0} coins" becomes "You got 25
    // coins". A text without it is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(coins));
    if (!_popups) co_return;
    _popups->AdWatched()->Setup(text);
    co_await _popups->AdWatched()->GetResultAsync({});
}

// Hides the hub, waits until the store is over, then brings the hub back. With no store scene
// configured it logs an error and still restores the hub, which would otherwise stay hidden.
Engine::Task<> HubMenuFlow::OnStoreClicked() {
    if (!_ui) co_return;
    _ui->Setup(EAnimationType::Fast);
    if (_storySelect) _storySelect->Hide();
    co_await _ui->HideAsync({});
    auto* loader = Manager::Scene();
    const SceneField& store = loader->GetSpecialSceneField(ESpecialScenes::Store);
    if (!store.Path().empty()) {
        // Awaited before the loop, since Scene() gives null until the scene is loaded and the wait
        // would end at once.
        co_await loader->LoadSpecialAsync(ESpecialScenes::Store);
        // The store closes itself: it is over once its scene is gone.
        while (store.Scene()) co_await Engine::NextFrame();
    } else {
        CLog::Error("HubMenu: no store scene");
    }
    if (!_ui) co_return;
    co_await _ui->ShowAsync({});
    if (_storySelect) _storySelect->Show();
}

Engine::Task<> HubMenuFlow::OnCupTimerTick() {
    auto* rewards = Manager::Rewards();
    if (!rewards) co_return;
    co_await rewards->GiveReward(ERewardType::CupTimer);
    Manager::Profile()->User().TimeCupUsed(Utils::DateTime::Now());
    CLog::Info("HubMenu: cup given by timer");
}

Engine::Task<> HubMenuFlow::OnPlayClicked() {
    if (_played) co_return;
    // Set before the first wait, so a second click during the hide animation returns above.
    _played = true;
    Checkpoint("onboarding_playclick");
    if (auto* audio = Manager::Audio(); audio && audio->Music()) audio->Music()->Stop(2, "*");
    if (_storySelect) _storySelect->Hide();
    if (_ui) {
        _ui->Setup(EAnimationType::Normal);
        co_await _ui->HideAsync({});
    }
    if (_menu) _menu->HackyBlackBGVisible(true);
    // Comes last because it releases FlowAsync, which ends the hub; by now the hide animation has
    // finished and the black background is up.
    _taskSource.TrySetResult();
}

// Left clears progress to the episode, Right clears all of it, and both then leave the hub the way
// play does. Clearing comes before OnPlayClicked, so the progress is already reset when the flow
// ends. An answer outside the three cases throws with its number.
Engine::Task<> HubMenuFlow::OnRestartClicked() {
    if (!_popups) co_return;
    const auto answer = co_await _popups->Restart()->GetResultAsync({});
    switch (answer) {
        case View::EPopupButtons::Close: co_return;
        case View::EPopupButtons::Left:
            Manager::Files()->ClearProgressToEpisode();
            co_await OnPlayClicked();
            CLog::Info("Restarting episode of '" + SeasonNameID() + "'", "yellow");
            co_return;
        case View::EPopupButtons::Right:
            Manager::Files()->ClearProgressAll();
            co_await OnPlayClicked();
            CLog::Info("Restarting season of '" + SeasonNameID() + "'", "yellow");
            co_return;
    }
    throw Engine::NotImplementedError(std::to_string(static_cast<int>(answer)));
}

// Shows the settings only once the hub is hidden. The way back is OnSettingsHidden, started by the
// panel's OnHidden event.
Engine::Task<> HubMenuFlow::OnSettingsClicked() {
    if (!_ui || !_settings) co_return;
    _ui->Setup(EAnimationType::Fast);
    if (_storySelect) _storySelect->Hide();
    co_await _ui->HideAsync({});
    if (_settings) _settings->Show();
}

Engine::Task<> HubMenuFlow::OnSettingsHidden() {
    if (!_ui) co_return;
    co_await _ui->ShowAsync({});
    if (_storySelect) _storySelect->Show();
}

// Steps between two alternating pages: an even _currentStory shows the hub, an odd one the
// trailer.
Engine::Task<> HubMenuFlow::OnStorySelected(bool next) {
    _currentStory += next ? 1 : -1;
    // Going back from 0 gives -1, which becomes 999: still odd, so the trailer is chosen. Without
    // this, -1 % 2 is -1 in C++ and the test for 1 below would miss it.
    if (_currentStory < 0) _currentStory += 1000;
    if (!_ui || !_rovantaTrailer) co_return;
    View::AnimatorUIPanel* newPage = _ui.get();
    View::AnimatorUIPanel* oldPage = _rovantaTrailer.get();
    // Going from 0 to 1 swaps the two, so the trailer is shown and the hub hidden; at 2 they stay
    // as set above.
    if (_currentStory % 2 == 1) std::swap(newPage, oldPage);
    _ui->Setup(EAnimationType::Fast);
    if (_storySelect) _storySelect->Hide();
    // A raw pointer cannot tell whether its page went away during the hide, so the new page is
    // tested through a Ref.
    Engine::Ref<View::AnimatorUIPanel> newRef(newPage), oldRef(oldPage);
    co_await oldPage->HideAsync({});
    if (newRef) co_await newRef->ShowAsync({});
    if (_storySelect) _storySelect->Show();
}

}  // namespace Kalvo::Model::Flowables
