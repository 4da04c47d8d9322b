#pragma once
// The bot at the story: follows a gameplay flow's commands, taps each line on, presses the option
// a seeded rule picks at each choice, does each gesture, closes adverts once they have played,
// and prints every command that ran as a JSON line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/kalvo-autoplay/ScreenBot.h"
#include "engine/async/Connection.h"
#include "game/flow/GameplayFlow.h"

namespace Kalvo::Autoplay {

class StoryBot {
public:
    using Flow = Model::Flowables::GameplayFlow;
    using Print = std::function<void(const std::string&)>;

    // `menuAtEpisodeEnd`: the episode-end popup's answer is the way back to the hub (the whole
    // game) rather than on into the next episode (one story alone).
    StoryBot(ScreenBot& hands, std::uint32_t seed, bool menuAtEpisodeEnd, Print print)
        : _hands(hands), _seed(seed), _menuAtEpisodeEnd(menuAtEpisodeEnd), _print(std::move(print)) {}

    // Follows `flow`'s commands from now on, in place of the flow followed before.
    void Follow(Flow& flow);
    // Looks at this frame's screen and presses what the command on it waits for.
    void Frame();

    // Raised when a story command (not a warmup one) completed, with their count so far.
    std::function<void(long long)> onStoryCommand;
    // Why the play cannot go on (nothing to press for a command), once it happened.
    const std::string& failure() const { return _failure; }
    bool onCommand() const { return bool(_turn.command); }
    int episodesEnded() const { return _episodesEnded; }
    // The last episode end answered offered no next episode.
    bool storyEnded() const { return _storyEnded; }

private:
    struct Turn {
        Flow::Command command;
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
        int carSteps = 0;  // in a car choice: how many cars on the bot looks before it takes one
    };

    void Started(const Flow::Command& command, int n, bool warmup);
    void Completed(const Flow::Command& command, int n);
    Engine::Button* EpisodeEndAnswer();

    ScreenBot& _hands;
    std::uint32_t _seed;
    bool _menuAtEpisodeEnd;
    Print _print;
    Turn _turn;
    long long _storyCommands = 0;
    int _episodesEnded = 0;
    bool _storyEnded = false;
    bool _lastEndOffersMore = false;
    std::string _failure;
    std::vector<Engine::Connection> _hooks;
};

}  // namespace Kalvo::Autoplay
