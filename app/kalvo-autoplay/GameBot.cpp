#include "app/kalvo-autoplay/GameBot.h"

#include <exception>
#include <vector>

#include "app/kalvo-autoplay/CommandReport.h"
#include "app/kalvo-autoplay/ScreenBot.h"
#include "app/kalvo-autoplay/StoryBot.h"
#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/core/ExceptionText.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/JsonWriter.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/Manager.h"
#include "game/flow/GameplayFlow.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/PopupPanel.h"

namespace Kalvo::Autoplay {

namespace {

using Model::Flowables::GameplayFlow;

// Buttons animate in: a player taps once one has stood still a moment, and not twice in a blink.
constexpr float kSettleSeconds = 0.6f;
// A screen that neither changes nor runs a story command in this long (the clock that adverts
// do not stop) has nothing a player could press.
constexpr double kScreenStuckSeconds = 180;
// A connection error is retried this often before the player goes back to the hub.
constexpr int kRetries = 2;

std::string ScreenJson(const std::string& screen) {
    std::string out = "{\"screen\": ";
    Engine::JsonWriter::AppendQuoted(out, screen);
    return out + "}";
}

class GameBot {
public:
    GameBot(ScreenBot& hands, const AutoplayOptions& options, std::function<void(const std::string&)> print)
        : _hands(hands), _options(options), _print(std::move(print)), _story(hands, options.seed, true, _print) {
        _story.onStoryCommand = [this](long long commands) {
            _progressAt = Engine::Time::unscaledTimeAsDouble();
            if (commands == _options.lines) Finish("lines");
        };
    }

    // The game's own setup, with every flow it makes shown to the bot first.
    ApplicationSetup Setup() {
        ApplicationSetup setup = App::MakeGameSetup({_options.language, false});
        setup.makeFlow = [this, make = setup.makeFlow](EFlow kind) {
            auto flow = make(kind);
            // Told as the flow begins: a quick one (the download with nothing to fetch) may
            // come and go within a frame.
            if (auto* special = dynamic_cast<Model::Flowables::SpecialSceneFlowable*>(flow.get())) {
                _flowScreen = ToString(special->SceneType());
                Show(_flowScreen);
            }
            if (kind == EFlow::HubMenu) _advertAsked = false;  // a new visit
            if (kind == EFlow::HubMenu && _gameplay) {
                // The episode's flow lives until the hub has run: read how it ended.
                _episodeOver = true;
                if (_gameplay->Outcome() == GameplayFlow::EOutcome::StoryEnded) _storyOver = true;
                _gameplay = nullptr;
            }
            if (auto* gameplay = dynamic_cast<GameplayFlow*>(flow.get())) {
                // The bot reports a failing line itself, in place of the player's error popup.
                gameplay->rethrowFailures = true;
                _story.Follow(*gameplay);
                _gameplay = gameplay;
            }
            return flow;
        };
        return setup;
    }

    void Fail(const std::string& error) {
        if (_end.empty()) _error = error;
        _end = "error";
    }
    void Finish(const char* end) {
        if (_end.empty()) _end = end;
    }
    const std::string& end() const { return _end; }
    const std::string& error() const { return _error; }

    // After every frame.
    void Frame() {
        Show(CurrentScreen());
        const double now = Engine::Time::unscaledTimeAsDouble();
        if (_story.onCommand()) _progressAt = now;
        _story.Frame();
        if (!_story.failure().empty()) return Fail(_story.failure());
        if (now - _progressAt > kScreenStuckSeconds)
            return Fail("nothing to press on the " + _screen + " screen (buttons on screen: " + ScreenBot::PressableNames() + ")");
        if (_story.onCommand()) return;
        if (_screen == "HubMenu" && _episodeOver) {
            _episodeOver = false;
            if (_options.episodes >= 0 && _story.episodesEnded() >= _options.episodes) return Finish("episodes");
            if (_storyOver || _story.storyEnded()) return Finish("story");
        }
        if (Engine::Button* button = NextButton()) TapSettled(*button);
        else _candidate = nullptr;
    }

private:
    void Show(const std::string& screen) {
        if (screen == _screen) return;
        _screen = screen;
        _progressAt = Engine::Time::unscaledTimeAsDouble();
        _candidate = nullptr;
        _print(ScreenJson(screen));
    }

    // The top screen: an advert over everything, the store or the garage over the flow's own.
    std::string CurrentScreen() const {
        if (Engine::GameObject::Find("AdvertRoot")) return "Advert";
        if (auto* loader = Managers::Manager::Scene())
            for (ESpecialScenes over : {ESpecialScenes::Store, ESpecialScenes::Garage, ESpecialScenes::Wardrobe})
                if (loader->GetSpecialSceneField(over).Scene()) return ToString(over);
        return _flowScreen;
    }

    // What a player presses now, outside the story's commands: a popup's answer first, then on
    // the hub an advert for coins once a visit, then Play.
    Engine::Button* NextButton() {
        std::vector<View::PopupPanel*> popups = ScreenBot::Shown<View::PopupPanel>();
        if (!popups.empty()) {
            Engine::GameObject& popup = popups.back()->gameObject();
            const std::string& name = _popup = popup.name();
            if (name == "WatchAd") _advertAsked = true;
            const char* answer = "Close";
            if (name == "WatchAd" || name == "Warning") answer = "Right";
            else if (name == "Exit") answer = "Left";
            else if (name == "ConnectionError") answer = _retries < kRetries ? "Right" : "Left";
            if (Engine::Button* b = ScreenBot::NamedIn(popup, answer)) return b;
            for (const char* any : {"Close", "Right", "Left"})
                if (Engine::Button* b = ScreenBot::NamedIn(popup, any)) return b;
            return nullptr;
        }
        _popup.clear();
        if (_screen != "HubMenu") return nullptr;
        if (!_advertAsked)
            if (Engine::Button* ads = ScreenBot::Named("Ads")) return ads;
        return ScreenBot::Named("Play");
    }

    void TapSettled(Engine::Button& button) {
        const float now = Engine::Time::unscaledTime();
        if (&button != _candidate) {
            _candidate = &button;
            _since = now;
            return;
        }
        if (now - _since < kSettleSeconds || now - _lastTapAt < ScreenBot::kTapEverySeconds) return;
        if (_popup == "ConnectionError" && button.gameObject().name() == "Right") ++_retries;
        if (button.gameObject().name() == "Ads") _advertAsked = true;
        _hands.Tap(button);
        _lastTapAt = now;
        _candidate = nullptr;
    }

    ScreenBot& _hands;
    const AutoplayOptions& _options;
    std::function<void(const std::string&)> _print;
    StoryBot _story;
    std::string _flowScreen;  // the screen of the flow running
    GameplayFlow* _gameplay = nullptr;  // the episode's flow while it runs
    bool _episodeOver = false, _storyOver = false;
    std::string _screen;
    std::string _popup;  // the name of the popup on screen
    double _progressAt = 0;
    Engine::Button* _candidate = nullptr;
    float _since = 0, _lastTapAt = -1;
    bool _advertAsked = false;
    int _retries = 0;
    std::string _end, _error;
};

}  // namespace

int PlayGame(const AutoplayOptions& options, const std::function<void(const std::string&)>& print) {
    std::string error;
    auto frontEnd = ScreenBot::OpenHeadless(error);
    if (!frontEnd) {
        print(EndJson("error", "cannot open the headless screen: " + error));
        return 1;
    }
    ScreenBot hands(*frontEnd);
    GameBot bot(hands, options, print);
    std::vector<Engine::Connection> reports;
    try {
        Engine::Scene& start = Engine::Scenes().LoadAdditive(App::kStartScene);
        auto& runner = start.CreateObject("ApplicationRunner").AddComponent<Controller::ApplicationRunner>(bot.Setup());
        reports.push_back(runner.OnStartUpFailed.Connect(
            [&](const std::exception_ptr& e) { bot.Fail("cannot start: " + Engine::ExceptionText(e)); }));
        reports.push_back(runner.OnFlowLoopFailed.Connect(
            [&](const std::exception_ptr& e) { bot.Fail("the game stopped: " + Engine::ExceptionText(e)); }));
        if (options.lines == 0) bot.Finish("lines");
        while (bot.end().empty()) {
            hands.Step();
            frontEnd->RunFrame();
            bot.Frame();
        }
    } catch (...) {
        bot.Fail(Engine::ExceptionText(std::current_exception()));
    }
    print(EndJson(bot.end(), bot.error()));
    reports.clear();
    if (auto saveFailure = App::EndGame(); saveFailure && bot.end() != "error") {
        print(EndJson("error", *saveFailure));
        return 1;
    }
    return bot.end() == "error" ? 1 : 0;
}

}  // namespace Kalvo::Autoplay
