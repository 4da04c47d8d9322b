#pragma once
// The commands that set the stage: scene loads, timelines and their sections, the audio channels,
// the random interstitial, minigames and the paid checkpoint. Arguments are checked, and the stage
// recorded in the warmup record, when the story reaches the line.
#include <string>

#include "game/story/InkCommandBase.h"

namespace Kalvo::Model::Ink {

class LoadSceneCommand final : public InkCommandBase {
public:
    // The empty-string error for an empty scene name; records itself as the warmup scene.
    explicit LoadSceneCommand(TaggedText argumentLine);
    const std::string& SceneName() const { return _sceneName; }
    bool WillPostSaveProgress() const override { return true; }
    // Behind the loading overlay captioned with the episode's localized name: loads the scene pair
    // and reports the scene as an analytics checkpoint.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    std::string _sceneName;
};

class TimelineCommand final : public InkCommandBase {
public:
    // Records itself as the warmup timeline.
    explicit TimelineCommand(TaggedText argumentLine);
    const std::string& TimelineID() const { return _timelineID; }
    // Selects the timeline on the scene's timeline controller and completes at once.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    std::string _timelineID;
};

class AnimationCommand final : public InkCommandBase {
public:
    // Records itself as the warmup animation.
    explicit AnimationCommand(TaggedText argumentLine);
    bool CanBeSkipped() const override { return true; }
    // Plays the section; waits until it has played unless the line carries "continue".
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

class MinigameCommand final : public InkCommandBase {
public:
    using InkCommandBase::InkCommandBase;
    bool WillPostSaveProgress() const override { return true; }
    // Runs the minigame under the "Minigame" root until it is over.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

// Common base of the three audio commands: the fade-in ("fade", 0 when absent) and stop ("stop":
// −1 absent, 0 without value) times, read when the line is reached.
class AudioCommand : public InkCommandBase {
public:
    explicit AudioCommand(TaggedText argumentLine);
    const std::string& ClipName() const { return _tagText.text(); }
    float FadeTime() const { return _fadeTime; }
    float StopTime() const { return _stopTime; }

protected:
    float _fadeTime = 0.f;
    float _stopTime = -1.f;
};

// With a stop time, stops whatever music plays; else plays the clip from its start. At once.
class AudioCommandMusic final : public AudioCommand {
public:
    using AudioCommand::AudioCommand;
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};
// Ambient clips play side by side: a stop names the one it stops.
class AudioCommandAmbient final : public AudioCommand {
public:
    using AudioCommand::AudioCommand;
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};
class AudioCommandSfx final : public AudioCommand {
public:
    using AudioCommand::AudioCommand;
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

class AdsCommand final : public InkCommandBase {
public:
    // "begin<sep>N" arms N scene loads, "end" switches off; "unknown payload string '…'".
    explicit AdsCommand(TaggedText argumentLine);
    int Dice() const { return _dice; }
    // Arms (or disarms) the ads manager's interstitial countdown and completes at once.
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;

private:
    int _dice = -1;
};

// The paid checkpoint: one cup buys the episode restore point. Without cups the player is asked
// until they find one or give up, which leaves the running flow.
class SaveCommand final : public InkCommandBase {
public:
    using InkCommandBase::InkCommandBase;
    Engine::Task<> ExecuteAsync(Engine::CancellationToken token) override;
};

}  // namespace Kalvo::Model::Ink
