#pragma once
// One compiled story played on the dialog screen from its start or from the data folder's
// restore point: the game's managers and the in-game UI scene, the story host, and the loop that
// runs the story's commands one by one, saving the restore point after each flagged command
// outside the warmup, so that a later session resumes at the next line.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/story/InkCommandBase.h"

namespace Kalvo::Managers { class InkManager; }

namespace Kalvo::App {

class StorySession {
public:
    using Command = Model::Ink::InkCommandPtr;
    struct Hooks {
        // A command is about to run; `n` counts the commands handed out, warmup ones included.
        std::function<void(const Command&, int n, bool warmup)> started;
        // It ran; its progress is saved right after.
        std::function<void(const Command&, int n)> completed;
    };

    static constexpr const char* kGameScene = "Scenes/GameUI.scene";

    // Reads the story file, creates the game's managers and loads the in-game UI; a story that
    // cannot be read fails here. The restore point is applied when the play starts.
    explicit StorySession(const std::string& storyPath);
    ~StorySession();
    // Reads another build of the story for the next play (the live preview); the play must be over.
    void Reload(const std::string& storyPath);

    // Plays to the story's end (or the token's cancellation); a failing command ends it with its error.
    Engine::Task<> PlayAsync(Hooks hooks, Engine::CancellationToken token = {});

    // The interface language for the play ("en", "ru"); the player's own when empty.
    std::string language;

    // The scene backgrounds of the content pack, when it has one for the scene.
    static bool ShowBackground(const std::string& scene);

private:
    std::string _storyJson;
    std::string _storyId;
    std::unique_ptr<Managers::InkManager> _ink;
};

}  // namespace Kalvo::App
