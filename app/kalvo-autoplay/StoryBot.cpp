#include "app/kalvo-autoplay/StoryBot.h"

#include "app/kalvo-autoplay/Autoplay.h"
#include "app/kalvo-autoplay/CommandReport.h"
#include "engine/loop/Time.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/PersonCommands.h"
#include "game/story/SceneCommands.h"
#include "game/story/TitleCommands.h"
#include "game/ui/PopupEndEpisode.h"

namespace Kalvo::Autoplay {

namespace {

// A player reads a little before tapping; taps while the bubble still appears are swallowed anyway.
constexpr float kReadSeconds = 0.6f;
// A command that a player cannot get past in this long has nothing on screen to press.
constexpr float kCommandStuckSeconds = 120.f;

}  // namespace

void StoryBot::Follow(Flow& flow) {
    _hooks.clear();
    _turn = Turn{};
    _hooks.push_back(flow.OnCommandStarted.Connect(
        [this](const Flow::Command& command, int n, bool warmup) { Started(command, n, warmup); }));
    _hooks.push_back(flow.OnCommandCompleted.Connect([this](const Flow::Command& command, int n) { Completed(command, n); }));
}

void StoryBot::Started(const Flow::Command& command, int n, bool warmup) {
    _turn = Turn{command, n, warmup, Engine::Time::time(), Engine::Time::frameCount()};
    if (dynamic_cast<const Model::Ink::ChoiceCommandBase*>(command.get())) {
        const CommandReport r = CommandReport::Of(*command, n, warmup);
        _turn.picked = PickOption(_seed, r.text, r.options);
    }
    if (dynamic_cast<const Model::Ink::MinigameCommand*>(command.get()))
        _turn.carSteps = PickOption(_seed, "minigame", {"first", "second", "third"});
}

void StoryBot::Completed(const Flow::Command& command, int n) {
    CommandReport report = CommandReport::Of(*command, n, _turn.warmup);
    if (auto* choice = dynamic_cast<const Model::Ink::ChoiceCommandBase*>(command.get())) {
        // A choice that completed at once showed nothing to press: answer through it. One that
        // waited was answered on screen, by a press or by its own timer.
        report.picked = _turn.picked;
        if (!_turn.pressed && _turn.picked >= 0 && Engine::Time::frameCount() == _turn.startedFrame) {
            choice->Answer(choice->Choices()[_turn.picked].first);
        } else if (!_turn.pressed) {
            // The timer ran out first: the story took the choice's own answer.
            report.picked = -1;
            for (std::size_t i = 0; i < choice->Choices().size(); ++i)
                if (choice->Choices()[i].first == choice->LastChoiceInkIndex()) report.picked = static_cast<int>(i);
        }
    }
    if (dynamic_cast<const Model::Ink::EpisodeEndCommand*>(command.get()) && !_turn.warmup) {
        ++_episodesEnded;
        _storyEnded = !_lastEndOffersMore;
    }
    _print(report.Json());
    _turn = Turn{};
    if (!report.warmup && onStoryCommand) onStoryCommand(++_storyCommands);
}

// The episode-end popup's button: "Menu" back to the hub, or "Continue" into the next episode
// when the popup offers one; nothing while the popup is not up yet.
Engine::Button* StoryBot::EpisodeEndAnswer() {
    Engine::Button *menu = nullptr, *next = nullptr;
    for (auto* popup : ScreenBot::Shown<View::PopupEndEpisode>()) {
        menu = ScreenBot::NamedIn(popup->gameObject(), "Menu");
        next = ScreenBot::NamedIn(popup->gameObject(), "Continue");
    }
    if (!menu && !next) return nullptr;
    _lastEndOffersMore = next != nullptr;
    if (_menuAtEpisodeEnd) return menu ? menu : next;
    return next ? next : menu;
}

void StoryBot::Frame() {
    // An advert stops the game's clock: close it once it has played, as a player would.
    if (Engine::Time::frameCount() % 30 == 0)
        if (Engine::Button* close = ScreenBot::AdvertClose()) _hands.Tap(*close);
    if (!_turn.command || !_failure.empty()) return;
    const float now = Engine::Time::time(), onScreen = now - _turn.startedAt;
    if (onScreen > kCommandStuckSeconds) {
        _failure = "nothing to press for command " + std::to_string(_turn.n) + ": " +
                   dynamic_cast<const Model::Ink::InkCommandBase&>(*_turn.command).ToString() +
                   " (buttons on screen: " + ScreenBot::PressableNames() + ")";
        return;
    }
    if (onScreen < kReadSeconds || (_turn.lastTapAt >= 0 && now - _turn.lastTapAt < ScreenBot::kTapEverySeconds)) return;
    Engine::Button* button = nullptr;
    if (auto* gesture = dynamic_cast<const Model::Ink::ChoiceGestureCommand*>(_turn.command.get())) {
        // The default option of a timed gesture is the one a player gets by doing nothing.
        if (_hands.Gesture(gesture->GestureType(), _turn.picked)) {
            _turn.pressed = true;
            _turn.lastTapAt = now;
        }
        return;
    }
    if (auto* choice = dynamic_cast<const Model::Ink::ChoiceCommandBase*>(_turn.command.get())) {
        if (Engine::Button* ok = _turn.pressed ? ScreenBot::PopupOk() : nullptr) {
            // The pick costs more coins than the player has: close the popup and take
            // the next option, as a player who does not pay would.
            _hands.Tap(*ok);
            _turn.picked = (_turn.picked + 1) % static_cast<int>(choice->Choices().size());
            _turn.pressed = false;
            _turn.lastTapAt = now;
            return;
        }
        if (_turn.picked >= 0) button = ScreenBot::ButtonLabelled(choice->Choices()[_turn.picked].second);
        if (button) _turn.pressed = true;
    } else if (dynamic_cast<const Model::Ink::CustomizationCommand*>(_turn.command.get())) {
        if ((button = ScreenBot::Named("Close"))) {
            _turn.declined = _turn.step = true;
        } else if (ScreenBot::Named("Buy")) {
            button = ScreenBot::Named(_turn.declined ? "Cancel" : "Buy");
            _turn.step = _turn.declined;
        } else if (_turn.step) {
            button = ScreenBot::Named("Next");
            _turn.step = false;
        } else {
            button = ScreenBot::Named("Play");
        }
    } else if (dynamic_cast<const Model::Ink::MinigameCommand*>(_turn.command.get())) {
        button = _hands.MinigameMove(_turn.carSteps);
    } else if (dynamic_cast<const Model::Ink::EpisodeEndCommand*>(_turn.command.get())) {
        button = EpisodeEndAnswer();
    } else {
        button = ScreenBot::ContinueButton();
    }
    if (button) {
        _hands.Tap(*button);
        _turn.lastTapAt = now;
    }
}

}  // namespace Kalvo::Autoplay
