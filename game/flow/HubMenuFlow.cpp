#include "game/flow/HubMenuFlow.h"

#include "engine/async/Delay.h"
#include "engine/async/FireAndForget.h"
#include "engine/core/Errors.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/ApplicationSettings.h"
#include "game/core/CLog.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/ShippedStory.h"
#include "game/persistence/FileManager.h"
#include "game/persons/PersonManager.h"

namespace Kalvo::Model::Flowables {

namespace {

using Managers::Manager;
using View::HubAnimatorUIPanel;
using EAnimationType = HubAnimatorUIPanel::EAnimationType;

void Checkpoint(const char* name) {
    if (auto* analytics = Manager::Analytics()) analytics->Checkpoint(name);
}

template <class T>
Engine::Ref<T> LocateUI() {
    return Engine::Ref<T>(Manager::ObjectLocator()->LocateUI<T>());
}

}  // namespace

std::string HubMenuFlow::SeasonNameID() { return kLabelStory; }

void HubMenuFlow::Start(Engine::Task<> handler, const char* what) { Engine::FireAndForget(std::move(handler), what); }

Engine::Task<> HubMenuFlow::ActivateAsync(Engine::CancellationToken token) {
    co_await SpecialSceneFlowable::ActivateAsync(token);
    // Each switch set to its own stored value: setting it is what applies it.
    Utils::ApplicationSettings::Audio::SetEnabled(Utils::ApplicationSettings::Audio::Enabled());
    Utils::ApplicationSettings::Notifications::SetEnabled(Utils::ApplicationSettings::Notifications::Enabled());
    Manager::Files()->SetStory(SeasonNameID());

    _menu = LocateUI<View::HubMenuPanel>();
    _popups = LocateUI<View::HubMenuPopups>();
    _ui = LocateUI<HubAnimatorUIPanel>();

    _menu->Show();
    _popups->Show();
    Engine::FireAndForget(_ui->ShowAsync({}), "showing the hub");

    _connections.push_back(_menu->OnPlayClicked.Connect([this] { Start(OnPlayClicked(), "hub play"); }));
    _connections.push_back(_menu->OnRestartClicked.Connect([this] { Start(OnRestartClicked(), "hub restart"); }));
    _connections.push_back(_menu->OnSettingsClicked.Connect([this] { Start(OnSettingsClicked(), "hub settings"); }));

    _menu->Setup(Manager::Files()->StorySaveAvailable());
    _menu->HackyBlackBGVisible(false);

    _settings = LocateUI<View::HubSettingsPanel>();
    _connections.push_back(_settings->OnHidden.Connect([this] { Start(OnSettingsHidden(), "hub settings hidden"); }));

    if (auto* persons = Manager::Person()) persons->CleanupCachedData();
    Checkpoint("onboarding_menuopen");

    _rovantaTrailer = LocateUI<View::UIRovantaTrailerPanel>();
    _rovantaTrailer->Hide();
    _storySelect = LocateUI<View::UIHubStorySelectPanel>();
    _connections.push_back(
        _storySelect->OnStorySelected.Connect([this](bool next) { Start(OnStorySelected(next), "hub page"); }));
    _storySelect->Hide();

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

Engine::Task<> HubMenuFlow::OnPlayClicked() {
    if (_played) co_return;
    _played = true;
    Checkpoint("onboarding_playclick");
    if (auto* audio = Manager::Audio(); audio && audio->Music()) audio->Music()->Stop(2, "*");
    if (_storySelect) _storySelect->Hide();
    if (_ui) {
        _ui->Setup(EAnimationType::Normal);
        co_await _ui->HideAsync({});
    }
    if (_menu) _menu->HackyBlackBGVisible(true);
    _taskSource.TrySetResult();
}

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

Engine::Task<> HubMenuFlow::OnStorySelected(bool next) {
    _currentStory += next ? 1 : -1;
    if (_currentStory < 0) _currentStory += 1000;
    if (!_ui || !_rovantaTrailer) co_return;
    View::AnimatorUIPanel* newPage = _ui.get();
    View::AnimatorUIPanel* oldPage = _rovantaTrailer.get();
    if (_currentStory % 2 == 1) std::swap(newPage, oldPage);
    _ui->Setup(EAnimationType::Fast);
    if (_storySelect) _storySelect->Hide();
    Engine::Ref<View::AnimatorUIPanel> newRef(newPage), oldRef(oldPage);
    co_await oldPage->HideAsync({});
    if (newRef) co_await newRef->ShowAsync({});
    if (_storySelect) _storySelect->Show();
}

}  // namespace Kalvo::Model::Flowables
