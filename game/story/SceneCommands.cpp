/*
 * Carries out the story lines that set the stage, drive sound and ads, and sell a checkpoint. Each
 * command works in two phases: its constructor reads the line, and the scene, timeline and
 * animation ones also copy it into the shared warmup record; ExecuteAsync later does the work
 * through managers looked up at that moment. A timeline has to be selected before its sections can
 * play, since both commands talk to the same controller. A missing manager surfaces as an error
 * from Required.
 */
#include "game/story/SceneCommands.h"

#include "engine/scene/Ref.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/cinematics/TimelinesController.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/Extenssions.h"
#include "game/customization/PlayerCarResolver.h"
#include "game/economy/AdsManager.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/localization/UILocalizationManager.h"
#include "game/minigames/MinigameBase.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/ConstInk.h"
#include "game/story/InkCommandFactory.h"
#include "game/story/InkGrammar.h"
#include "game/story/InkManager.h"
#include "game/story/RequiredManager.h"
#include "game/ui/IngamePopups.h"
#include "game/ui/UIOverlayPanel.h"

namespace Kalvo::Model::Ink {

using Managers::Manager;

namespace {

Managers::ObjectLocator& Locator() { return Required(Manager::ObjectLocator(), "ObjectLocator"); }

// Looked up by tag on each call and never kept, so a command works on whatever stage is loaded
// when it runs.
Controller::TimelinesController& Timelines() {
    return *Locator().Locate<Controller::TimelinesController>(Const::Tags::TimelineController);
}

View::UIOverlaySceneLoad& SceneLoadOverlay() {
    View::UIOverlaySceneLoad* load = Locator().LocateUI<View::UIOverlayPanel>()->UILoadScene();
    if (!load) throw Engine::InvalidProgramError("the overlay panel has no scene-load overlay");
    return *load;
}

}  // namespace

// The name is taken from _tagText, which the base has already filled; argumentLine has been moved
// from by then.
LoadSceneCommand::LoadSceneCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), _sceneName(_tagText.text()) {
    // Must come before the warmup write: a nameless line then throws and leaves the previously
    // recorded scene in place.
    Extenssions::ThrowIfEmpty(std::string_view(_sceneName));
    InkCommandFactory::Warmup().scn = _tagText;
}

Engine::Task<> LoadSceneCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    std::string caption = Required(Manager::Ink(), "InkManager").EpisodeName();
    // An episode without a name skips the localization look-up, and the overlay is set up with an
    // empty caption.
    if (!caption.empty()) caption = Required(Manager::UILocalization(), "UILocalizationManager").GetString(caption);
    View::UIOverlaySceneLoad& overlay = SceneLoadOverlay();
    overlay.Setup(caption);
    overlay.Show();
    co_await Required(Manager::Scene(), "SceneLoader").LoadGame3DSceneAsync(_sceneName);
    // The load takes no token, so a cancellation that arrived meanwhile is noticed here, before
    // the checkpoint is reported.
    token.ThrowIfCancellationRequested();
    Required(Manager::Analytics(), "AnalyticsManager").Checkpoint(_sceneName);
    // A scene with a place for the player's car gets it as the garage left it.
    co_await Customization::PlayerCarResolver::InitAsync(token);
    // Looked up again: the scene change may have replaced the overlay's scene.
    SceneLoadOverlay().Hide();
}

TimelineCommand::TimelineCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), _timelineID(_tagText.text()) {
    InkCommandFactory::Warmup().tl = _tagText;
}

Engine::Task<> TimelineCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Timelines().SelectTimeline(_timelineID);
    // The body awaits nothing, so this co_return is what makes the function a coroutine.
    co_return;
}

AnimationCommand::AnimationCommand(TaggedText argumentLine) : InkCommandBase(std::move(argumentLine)) {
    InkCommandFactory::Warmup().anim = _tagText;
}

Engine::Task<> AnimationCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Controller::TimelinesController& timelines = Timelines();
    // With the tag the section is started without a token and the story moves on; otherwise the
    // token goes along, and the command ends when PlayAsync does.
    if (_tagText.HasTag(Const::Ink::Tags::Continue)) {
        timelines.Play(_tagText.text(), false);
        co_return;
    }
    co_await timelines.PlayAsync(_tagText.text(), false, token);
}

Engine::Task<> MinigameCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await Locator().Locate<Controller::MinigameBase>(Const::Tags::Minigame)->ExecuteAsync(token);
}

AudioCommand::AudioCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)),
      _fadeTime(InkGrammar::ParseAudioFade(_tagText)),
      _stopTime(InkGrammar::ParseAudioStop(_tagText)) {}

namespace {
Managers::AudioManager& Audio() { return Required(Manager::Audio(), "AudioManager"); }
}  // namespace

Engine::Task<> AudioCommandMusic::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Zero counts as a stop: a bare "stop" tag gives 0 and must land here, while -1 means the tag
    // is absent and the clip plays.
    if (_stopTime >= 0)
        Audio().Music()->Stop(_stopTime, "*");
    else
        Audio().Music()->Play(ClipName(), _fadeTime, 0);
    co_return;
}

Engine::Task<> AudioCommandAmbient::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Passes the clip name where music passes "*", so other ambient clips keep playing.
    if (_stopTime >= 0)
        Audio().Ambient()->Stop(_stopTime, ClipName());
    else
        Audio().Ambient()->Play(ClipName(), _fadeTime, 0);
    co_return;
}

Engine::Task<> AudioCommandSfx::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Audio().Sfx()->Play(ClipName(), 0, 0);
    co_return;
}

// The payload is parsed on construction, so an unknown one fails when the line is reached, not
// when the command runs.
AdsCommand::AdsCommand(TaggedText argumentLine)
    : InkCommandBase(std::move(argumentLine)), _dice(InkGrammar::ParseAdsDice(_tagText.text())) {}

Engine::Task<> AdsCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    Required(Manager::Ads(), "AdsManager").SetRandomAdDice(_dice);
    co_return;
}

Engine::Task<> SaveCommand::ExecuteAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Every pass tries the purchase afresh. With 0 cups the popup opens; if the player gains one
    // and closes it with anything but Left, the next pass spends that cup and saves.
    for (;;) {
        const bool spent = co_await Required(Manager::Profile(), "ProfileManager").User().TrySpendCupsAsync(1);
        if (spent) {
            // Reached only after the cup is spent, so a refused payment never writes a restore
            // point.
            Required(Manager::Restore(), "RestoreManager").SaveEpisode();
            co_return;
        }
        View::PopupPanel* popup = Locator().LocateUI<View::IngamePopups>()->NotEnoughCups();
        if (!popup) throw Engine::InvalidProgramError("the in-game popups have no NotEnoughCups popup");
        const View::EPopupButtons answer = co_await popup->GetResultAsync(token);
        // Giving up cancels the whole flow, yet this command itself returns normally, with nothing
        // spent or saved.
        if (answer == View::EPopupButtons::Left) {
            Controller::ApplicationRunner::CancelFlow();
            co_return;
        }
    }
}

}  // namespace Kalvo::Model::Ink
