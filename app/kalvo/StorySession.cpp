/*
 * Sets up the game around one compiled story and plays it through gameplay flows. The constructor
 * reads the text, loads the start scene, creates the managers and restores the profile, in that
 * order, since the later steps go through the managers. MakeFlow then hands out flows that take
 * their story and default profile from the session, and PlayAsync swaps one flow for the next. The
 * flows refer back to the session, so it must outlive them.
 */
#include "app/kalvo/StorySession.h"

#include <filesystem>
#include <utility>

#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/assets/Resources.h"
#include "engine/async/Delay.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/InkManager.h"
#include "game/story/SceneCommands.h"

namespace Kalvo::App {

namespace {

std::string ReadStory(const std::string& path) {
    auto text = Engine::TryReadFile(path);
    if (!text) throw Engine::ArgumentError("cannot read the story file " + path);
    // The optional is a local here, so its text is moved out: a plain return of *text would copy
    // the whole story.
    return std::move(*text);
}

// The story's own name when it declares one, else the file's name up to its first dot.
std::string StoryId(const Managers::InkManager& ink, const std::string& path) {
    try {
        const auto name = ink.GetVariable("storyname");
        if (name.isString() && !name.text().empty()) return name.text();
    } catch (const std::exception&) {
    }
    // With no usable variable the name "park.ink.json" gives "park"; a name without a dot is kept
    // whole, as find then returns npos.
    const std::string file = std::filesystem::path(path).filename().string();
    return file.substr(0, file.find('.'));
}

// A missing root, path or image component ends the chain in null and leaves the screen as it was.
void SetSprite(const char* path, const std::string& sprite) {
    auto* root = Engine::GameObject::Find("UIRoot");
    auto* t = root ? root->transform().Find(path) : nullptr;
    if (auto* image = t ? t->gameObject().GetComponent<Engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

// The story is read in the initializer list, so an unreadable path throws before any scene is
// loaded or manager created.
StorySession::StorySession(const std::string& storyPath, const std::string& language)
    : _storyJson(ReadStory(storyPath)) {
    Engine::Scenes().LoadAdditive(kStartScene);
    MakeGameSetup().createManagers();
    std::string storyId;
    {
        // Checked before anything is saved: a story the runtime refuses ends the session here.
        Managers::InkManager probe(_storyJson);
        storyId = StoryId(probe, storyPath);
    }
    // The id is set before the profile is restored, and the language comes last, over the restored
    // profile.
    Managers::Manager::Files()->SetStory(storyId);
    const auto defaultProfile = Engine::Resources::ContentDir() / "Catalog/story/default-profile.json";
    if (std::filesystem::exists(defaultProfile)) _defaultProfile = Engine::ReadFile(defaultProfile);
    Managers::Manager::Restore()->RestoreUserProfile();
    if (!language.empty()) Managers::Manager::UILocalization()->ChangeLang(language);
}

StorySession::~StorySession() = default;

// For "park" the test is for Art/backgrounds/park.png; when it is absent both images keep their
// sprites and the result is false.
bool StorySession::ShowBackground(const std::string& scene) {
    const std::string sprite = "Art/backgrounds/" + scene;
    if (!std::filesystem::exists(Engine::Resources::ContentDir() / (sprite + ".png"))) return false;
    SetSprite("Stage/Background", sprite + ".png");
    SetSprite("Backdrop", sprite + "_wide.png");
    return true;
}

std::unique_ptr<StorySession::Flow> StorySession::MakeFlow() {
    auto flow = std::make_unique<Flow>([this]() -> Engine::Task<Flow::StoryTexts> {
        co_return Flow::StoryTexts{_storyJson, _defaultProfile};
    });
    // The cast gives null for other commands, which pass without touching the background.
    _connections.push_back(flow->OnCommandStarted.Connect([](const Command& command, int, bool) {
        if (auto* scene = dynamic_cast<const Model::Ink::LoadSceneCommand*>(command.get())) ShowBackground(scene->SceneName());
    }));
    return flow;
}

// Both flows are held by reference or pointer across the waits, so the caller must keep them alive
// until the task completes.
Engine::Task<> StorySession::PlayAsync(Flow& flow, Flow* previous, Engine::CancellationToken token) {
    if (previous) {
        // Both flows show the same screen: the old one goes first, and its scene with the frame.
        co_await previous->DeactivateAsync(token);
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
    }
    co_await flow.ActivateAsync(token);
    co_await flow.FlowAsync(token);
}

}  // namespace Kalvo::App
