#include "app/kalvo-autoplay/Autoplay.h"

#include <exception>
#include <memory>
#include <random>

#include "app/kalvo-autoplay/CommandReport.h"
#include "app/kalvo-autoplay/ScreenBot.h"
#include "app/kalvo/GameSetup.h"
#include "app/kalvo/StorySession.h"
#include "engine/assets/Resources.h"
#include "engine/core/ExceptionText.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/PersonCommands.h"

namespace Kalvo::Autoplay {

using App::StorySession;

namespace {

// A player reads a little before tapping; taps while the bubble still appears are swallowed anyway.
constexpr float kReadSeconds = 0.6f;
constexpr float kTapEverySeconds = 0.5f;
// A command that a player cannot get past in this long has nothing on screen to press.
constexpr float kStuckSeconds = 120.f;

struct Turn {
    StorySession::Command command;
    int n = 0;
    bool warmup = false;
    float startedAt = 0;
    std::int64_t startedFrame = 0;
    float lastTapAt = -1;
    int picked = -1;
    bool pressed = false;
    // In the wardrobe or garage: the player does not pay after coins ran short once, and steps
    // to the next item before confirming again.
    bool declined = false;
    bool step = false;
};

}  // namespace

int PickOption(std::uint32_t seed, const std::string& question, const std::vector<std::string>& options) {
    if (options.empty()) return -1;
    std::uint32_t h = 2166136261u;  // FNV-1a over the choice point's texts
    auto mix = [&](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        h = (h ^ 0xffu) * 16777619u;
    };
    mix(question);
    for (const auto& o : options) mix(o);
    std::mt19937 rule(seed ^ h);
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rule));
}

int Play(const AutoplayOptions& options, const std::function<void(const std::string&)>& print) {
    Engine::FrontEndOptions screen;
    screen.spriteDir = Engine::Resources::ContentDir().string();
    std::string error;
    auto frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, screen, &error);
    if (!frontEnd) {
        print(EndJson("error", "cannot open the headless screen: " + error));
        return 1;
    }
    frontEnd->ConfigureClock();
    frontEnd->Attach();
    ScreenBot bot(*frontEnd);

    std::unique_ptr<StorySession> session;
    std::unique_ptr<StorySession::Flow> flow;
    Engine::CancellationTokenSource quit;
    Engine::Task<> play;
    Turn turn;
    long long storyCommands = 0;
    std::string failure;

    std::vector<Engine::Connection> hooks;
    auto started = [&](const StorySession::Command& command, int n, bool warmup) {
        turn = Turn{command, n, warmup, Engine::Time::time(), Engine::Time::frameCount()};
        if (dynamic_cast<const Model::Ink::ChoiceCommandBase*>(command.get())) {
            const CommandReport r = CommandReport::Of(*command, n, warmup);
            turn.picked = PickOption(options.seed, r.text, r.options);
        }
    };
    auto completed = [&](const StorySession::Command& command, int n) {
        CommandReport report = CommandReport::Of(*command, n, turn.warmup);
        if (auto* choice = dynamic_cast<const Model::Ink::ChoiceCommandBase*>(command.get())) {
            // A choice that completed at once showed nothing to press: answer through it. One that
            // waited was answered on screen, by a press or by its own timer.
            report.picked = turn.picked;
            if (!turn.pressed && turn.picked >= 0 && Engine::Time::frameCount() == turn.startedFrame) {
                choice->Answer(choice->Choices()[turn.picked].first);
            } else if (!turn.pressed) {
                // The timer ran out first: the story took the choice's own answer.
                report.picked = -1;
                for (std::size_t i = 0; i < choice->Choices().size(); ++i)
                    if (choice->Choices()[i].first == choice->LastChoiceInkIndex()) report.picked = static_cast<int>(i);
            }
        }
        print(report.Json());
        turn = Turn{};
        if (!report.warmup && ++storyCommands == options.lines) quit.Cancel();
    };

    try {
        session = std::make_unique<StorySession>(options.story, options.language);
        flow = session->MakeFlow();
        // The bot reports a failing line itself, in place of the player's error popup.
        flow->rethrowFailures = true;
        hooks.push_back(flow->OnCommandStarted.Connect(started));
        hooks.push_back(flow->OnCommandCompleted.Connect(completed));
        if (options.lines == 0) quit.Cancel();
        play = StorySession::PlayAsync(*flow, nullptr, quit.Token());
        while (!play.IsCompleted()) {
            bot.Step();
            frontEnd->RunFrame();
            // An advert stops the game's clock: close it once it has played, as a player would.
            if (Engine::Time::frameCount() % 30 == 0)
                if (Engine::Button* close = ScreenBot::AdvertClose()) bot.Tap(*close);
            if (!turn.command || play.IsCompleted()) continue;
            const float now = Engine::Time::time(), onScreen = now - turn.startedAt;
            if (onScreen > kStuckSeconds) {
                failure = "nothing to press for command " + std::to_string(turn.n) + ": " +
                          dynamic_cast<const Model::Ink::InkCommandBase&>(*turn.command).ToString() +
                          " (buttons on screen: " + ScreenBot::PressableNames() + ")";
                quit.Cancel();
                continue;
            }
            if (onScreen < kReadSeconds || (turn.lastTapAt >= 0 && now - turn.lastTapAt < kTapEverySeconds)) continue;
            Engine::Button* button = nullptr;
            if (auto* gesture = dynamic_cast<const Model::Ink::ChoiceGestureCommand*>(turn.command.get())) {
                // The default option of a timed gesture is the one a player gets by doing nothing.
                if (bot.Gesture(gesture->GestureType(), turn.picked)) {
                    turn.pressed = true;
                    turn.lastTapAt = now;
                }
                continue;
            }
            if (auto* choice = dynamic_cast<const Model::Ink::ChoiceCommandBase*>(turn.command.get())) {
                if (Engine::Button* ok = turn.pressed ? ScreenBot::PopupOk() : nullptr) {
                    // The pick costs more coins than the player has: close the popup and take
                    // the next option, as a player who does not pay would.
                    bot.Tap(*ok);
                    turn.picked = (turn.picked + 1) % static_cast<int>(choice->Choices().size());
                    turn.pressed = false;
                    turn.lastTapAt = now;
                    continue;
                }
                if (turn.picked >= 0) button = ScreenBot::ButtonLabelled(choice->Choices()[turn.picked].second);
                if (button) turn.pressed = true;
            } else if (dynamic_cast<const Model::Ink::CustomizationCommand*>(turn.command.get())) {
                if ((button = ScreenBot::Named("Close"))) {
                    turn.declined = turn.step = true;
                } else if (ScreenBot::Named("Buy")) {
                    button = ScreenBot::Named(turn.declined ? "Cancel" : "Buy");
                    turn.step = turn.declined;
                } else if (turn.step) {
                    button = ScreenBot::Named("Next");
                    turn.step = false;
                } else {
                    button = ScreenBot::Named("Play");
                }
            } else {
                // A line's or the episode end's "Continue"; at the story's end the episode-end
                // popup offers only the way back to the menu.
                button = ScreenBot::ContinueButton();
                if (!button) button = ScreenBot::Named("Menu");
            }
            if (button) {
                bot.Tap(*button);
                turn.lastTapAt = now;
            }
        }
        play.Result();
        // The bot's own cancel (the line count reached) ends the flow as the back button does;
        // the episode end going back to the menu is the end of the story.
        if (flow->Outcome() == StorySession::Flow::EOutcome::Canceled && quit.Token().IsCancellationRequested()) {
            if (failure.empty()) print(EndJson("lines"));
        } else {
            print(EndJson("story"));
        }
    } catch (const Engine::OperationCanceledError&) {
        if (failure.empty()) print(EndJson("lines"));
    } catch (...) {
        failure = Engine::ExceptionText(std::current_exception());
    }
    if (!failure.empty()) print(EndJson("error", failure));
    play = {};
    hooks.clear();
    flow.reset();
    session.reset();
    if (auto saveFailure = App::EndGame(); saveFailure && failure.empty()) {
        print(EndJson("error", *saveFailure));
        return 1;
    }
    return failure.empty() ? 0 : 1;
}

}  // namespace Kalvo::Autoplay
