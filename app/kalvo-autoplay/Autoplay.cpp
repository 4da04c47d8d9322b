#include "app/kalvo-autoplay/Autoplay.h"

#include <exception>
#include <memory>
#include <random>

#include "app/kalvo-autoplay/CommandReport.h"
#include "app/kalvo-autoplay/GameBot.h"
#include "app/kalvo-autoplay/ScreenBot.h"
#include "app/kalvo-autoplay/StoryBot.h"
#include "app/kalvo/GameSetup.h"
#include "app/kalvo/StorySession.h"
#include "engine/core/ExceptionText.h"
#include "engine/render/FrontEnd.h"

namespace Kalvo::Autoplay {

using App::StorySession;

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
    if (options.story.empty()) return PlayGame(options, print);
    std::string error;
    auto frontEnd = ScreenBot::OpenHeadless(error);
    if (!frontEnd) {
        print(EndJson("error", "cannot open the headless screen: " + error));
        return 1;
    }
    ScreenBot hands(*frontEnd);
    StoryBot bot(hands, options.seed, false, print);

    std::unique_ptr<StorySession> session;
    std::unique_ptr<StorySession::Flow> flow;
    Engine::CancellationTokenSource quit;
    Engine::Task<> play;
    std::string failure;
    bot.onStoryCommand = [&](long long commands) {
        if (commands == options.lines) quit.Cancel();
    };

    try {
        session = std::make_unique<StorySession>(options.story, options.language);
        flow = session->MakeFlow();
        // The bot reports a failing line itself, in place of the player's error popup.
        flow->rethrowFailures = true;
        bot.Follow(*flow);
        if (options.lines == 0) quit.Cancel();
        play = StorySession::PlayAsync(*flow, nullptr, quit.Token());
        while (!play.IsCompleted()) {
            hands.Step();
            frontEnd->RunFrame();
            if (play.IsCompleted()) break;
            bot.Frame();
            if (!bot.failure().empty() && failure.empty()) {
                failure = bot.failure();
                quit.Cancel();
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
    flow.reset();
    session.reset();
    if (auto saveFailure = App::EndGame(); saveFailure && failure.empty()) {
        print(EndJson("error", *saveFailure));
        return 1;
    }
    return failure.empty() ? 0 : 1;
}

}  // namespace Kalvo::Autoplay
