#pragma once
// Plays the current episode: brings up the in-game UI, creates the story host, applies the
// restore point, then runs the story's commands one by one, saving the restore point after each
// command that asks for it (never while the warmup rebuilds the stage). Wires the in-game menu
// (back, wardrobe, garage), the skip button and the coin view's store button.
//
// A failing story line does not end the game: the full error goes to the log, the player sees
// the error popup with a short message, and the flow ends normally (the hub follows). The last
// saved restore point is kept; nothing is saved for the failed command.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Connection.h"
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "game/dialog/GameMenuPanel.h"
#include "game/dialog/GameOnScreenPanel.h"
#include "game/flow/SpecialSceneFlowable.h"
#include "game/story/InkCommandBase.h"

namespace Kalvo::Managers { class InkManager; }

namespace Kalvo::Model::Flowables {

class GameplayFlow final : public SpecialSceneFlowable {
public:
    using Command = Ink::InkCommandPtr;

    // The compiled story text and the story's default profile (none: the store keeps its own).
    struct StoryTexts {
        std::string storyJson;
        std::string defaultProfileJson;
    };
    // Where the story comes from; unset, the catalog's story asset in the story profile's version
    // and the interface language.
    using StorySource = std::function<Engine::Task<StoryTexts>()>;

    // How the run ended.
    enum class EOutcome { Running, StoryEnded, Canceled, FailedBack, FailedRestart, FailedQuit };

    // What the player reads when a story line fails.
    static constexpr const char* kFailureMessage =
        "This part of the story could not be played. Your progress up to the last line you saw is kept.";

    explicit GameplayFlow(StorySource source = {});
    ~GameplayFlow() override;

    ESpecialScenes SceneType() const override { return ESpecialScenes::GameUI; }
    Engine::Task<> ActivateAsync(Engine::CancellationToken token) override;
    Engine::Task<> DeactivateAsync(Engine::CancellationToken token) override;
    Engine::Task<> FlowAsync(Engine::CancellationToken token) override;
    std::string Name() const override { return "GameplayFlow"; }

    // The error popup offers restarting the episode or quitting in place of going back (a
    // program that plays one story and has no hub).
    bool offerRestartOrQuit = false;
    // The failure leaves FlowAsync as its error instead of showing the popup (tools that report
    // errors themselves).
    bool rethrowFailures = false;

    EOutcome Outcome() const { return _outcome; }
    Managers::InkManager* Ink() const { return _inkManager.get(); }

    // A command is about to run; `n` counts the commands handed out, warmup ones included.
    Engine::Event<const Command&, int, bool> OnCommandStarted;
    // It ran; its progress is saved right after, if it asks for that.
    Engine::Event<const Command&, int> OnCommandCompleted;

private:
    Engine::Task<StoryTexts> StoryFromCatalogAsync();
    Engine::Task<> ShowFailureAsync(std::exception_ptr error, Engine::CancellationToken token);
    void WireButtons();
    static void OpenSpecial(ESpecialScenes type);

    StorySource _source;
    std::unique_ptr<Managers::InkManager> _inkManager;
    Engine::Ref<View::DialogSystem::GameMenuPanel> _gameMenu;
    Engine::Ref<View::DialogSystem::GameOnScreenPanel> _screenPanel;
    std::vector<Engine::Connection> _connections;
    EOutcome _outcome = EOutcome::Running;
};

}  // namespace Kalvo::Model::Flowables
