#pragma once
// The commands that frame an episode: a title card, and the end of an episode with its numbers.
#include <string>

#include "game/story/InkCommandBase.h"

namespace Kalvo::Model::Ink {

class InkTitleCommand final : public InkCommandBase {
public:
    static constexpr const char* kTagValueCinematic = "cinematic";
    using InkCommandBase::InkCommandBase;
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override { return RunWithoutPresentation(token); }
};

class EpisodeEndCommand final : public InkCommandBase {
public:
    using InkCommandBase::InkCommandBase;
    // Reads "episode,season,continue" when it runs; a malformed argument fails there.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

}  // namespace Kalvo::Model::Ink
