#pragma once
// One compiled story played on the dialog screen from its start or from the data folder's
// restore point, without the hub: the start scene and the game's managers, the player's profile,
// and gameplay flows that read the story from its file. The command loop is the gameplay flow's.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/flow/GameplayFlow.h"

namespace Kalvo::App {

class StorySession {
public:
    using Flow = Model::Flowables::GameplayFlow;
    using Command = Flow::Command;

    // Reads the story file, creates the game's managers and restores the player's profile in
    // `language` ("en", "ru"; the player's own when empty). A story that cannot be read fails here.
    explicit StorySession(const std::string& storyPath, const std::string& language = {});
    ~StorySession();
    // Reads another build of the story for the next play (the live preview); the play must be over.
    void Reload(const std::string& storyPath);

    // A new gameplay flow over the story.
    std::unique_ptr<Flow> MakeFlow();
    // Deactivates `previous` first (both flows show the game screen), then activates `flow` and runs it.
    static Engine::Task<> PlayAsync(Flow& flow, Flow* previous, Engine::CancellationToken token);

private:
    std::string _storyJson;
    std::string _defaultProfile;
};

}  // namespace Kalvo::App
