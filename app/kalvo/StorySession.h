#pragma once
// One compiled story played on the dialog screen from its start or from the data folder's
// restore point, without the hub: the start scene and the game's managers, the player's profile,
// and gameplay flows that read the story from its file. The command loop is the gameplay flow's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Connection.h"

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

    // A new gameplay flow over the story; its scene loads show their backgrounds.
    std::unique_ptr<Flow> MakeFlow();
    // Activates `flow` (after `previous`, which it then deactivates) and runs it to its end.
    static Engine::Task<> PlayAsync(Flow& flow, Flow* previous, Engine::CancellationToken token);

    // The scene backgrounds of the content pack, when it has one for the scene.
    static bool ShowBackground(const std::string& scene);

private:
    std::string _storyJson;
    std::string _defaultProfile;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::App
