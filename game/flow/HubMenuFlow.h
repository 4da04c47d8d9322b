#pragma once
// The main menu between episodes: brings up the hub scene, fixes the story whose save files are
// used, wires the hub's buttons and rewards, plays the hub music and waits for play. Restart
// clears the episode's or the whole season's progress first. Every handler is a task of the
// flow: it ends when the flow object goes.
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"
#include "game/flow/SpecialSceneFlowable.h"
#include "game/economy/CupTimer.h"
#include "game/economy/UICoinsCupsViewPanel.h"
#include "game/hub/HubMenuPanel.h"
#include "game/hub/HubMenuPopups.h"
#include "game/hub/HubSettingsPanel.h"
#include "game/hub/UIHubStorySelectPanel.h"
#include "game/hub/UIRovantaTrailerPanel.h"
#include "game/ui/HubAnimatorUIPanel.h"

namespace Kalvo::Model::Flowables {

class HubMenuFlow final : public SpecialSceneFlowable {
public:
    static constexpr const char* kHubMusic = "slow_neon";

    ESpecialScenes SceneType() const override { return ESpecialScenes::HubMenu; }
    Engine::Task<> ActivateAsync(Engine::CancellationToken token) override;
    Engine::Task<> FlowAsync(Engine::CancellationToken token) override;
    std::string Name() const override { return "HubMenuFlow"; }

    static std::string SeasonNameID();

    // The handlers, each started by its event and not awaited.
    Engine::Task<> OnPlayClicked();
    Engine::Task<> OnRestartClicked();
    Engine::Task<> OnSettingsClicked();
    Engine::Task<> OnSettingsHidden();
    Engine::Task<> OnStorySelected(bool next);
    Engine::Task<> OnAdsClicked();
    Engine::Task<> OnStoreClicked();
    Engine::Task<> OnCupTimerTick();
    int CurrentStory() const { return _currentStory; }

private:
    Engine::Task<> ShowArrowsLater();
    Engine::Task<> SetupAdsButton();
    Engine::Task<> StartRewardSystem();
    void Start(Engine::Task<> handler, const char* what);

    Engine::Ref<View::HubMenuPanel> _menu;
    Engine::Ref<View::HubMenuPopups> _popups;
    Engine::Ref<View::HubAnimatorUIPanel> _ui;
    Engine::Ref<View::UIRovantaTrailerPanel> _rovantaTrailer;
    Engine::Ref<View::UIHubStorySelectPanel> _storySelect;
    Engine::Ref<View::HubSettingsPanel> _settings;
    Engine::Ref<View::CupTimer> _cupTimer;
    Engine::Ref<View::UICoinsCupsViewPanel> _coinsView;
    int _currentStory = 0;
    Engine::TaskCompletionSource<> _taskSource;
    bool _played = false;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::Model::Flowables
