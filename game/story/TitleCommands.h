#pragma once
// The commands that frame an episode: a title card, and the end of an episode with its numbers.
#include <string>

#include "game/story/InkCommandBase.h"

namespace Kalvo::Model::Ink {

class InkTitleCommand final : public InkCommandBase {
public:
    static constexpr const char* kTagValueCinematic = "cinematic";
    using InkCommandBase::InkCommandBase;
    // Shows the card for three seconds (10 ms in fast mode); with "continue" the story goes on at
    // once while the card stays its full three seconds.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

class EpisodeEndCommand final : public InkCommandBase {
public:
    using InkCommandBase::InkCommandBase;
    // Reads "episode,season,continue" when it runs (a malformed argument fails there), pays the
    // chapter reward on the first visit of the episode and shows the end-of-episode popup. Leaving
    // it, or an episode after which the story does not go on, ends the running flow.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
    // Once it ran, when the story goes on: the progress is saved past the end, so that a player who
    // left for the menu starts the next episode with the next play rather than this end again.
    bool WillPostSaveProgress() const override { return _storyGoesOn; }

private:
    bool _storyGoesOn = false;
    // Whether the popup dialogue ended the episode run.
    Engine::Task<bool> ShowPanel(bool canContinue, Engine::CancellationToken token);
};

}  // namespace Kalvo::Model::Ink
