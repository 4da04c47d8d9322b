#include "app/kalvo/StorySession.h"

#include <filesystem>
#include <utility>

#include "app/kalvo/GameSetup.h"
#include "app/kalvo/Spine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/core/ReadFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/dialog/Backlog.h"
#include "game/dialog/ReadingSettings.h"
#include "game/localization/UILocalizationManager.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/story/ChoiceCommands.h"
#include "game/story/InkManager.h"
#include "game/story/SceneCommands.h"

namespace Kalvo::App {

namespace {

std::string ReadStory(const std::string& path) {
    auto text = Engine::TryReadFile(path);
    if (!text) throw Engine::ArgumentError("cannot read the story file " + path);
    return std::move(*text);
}

// The story's own name when it declares one, else the file's name up to its first dot.
std::string StoryId(const Managers::InkManager& ink, const std::string& path) {
    try {
        const auto name = ink.GetVariable("storyname");
        if (name.isString() && !name.text().empty()) return name.text();
    } catch (const std::exception&) {
    }
    const std::string file = std::filesystem::path(path).filename().string();
    return file.substr(0, file.find('.'));
}

void SetSprite(const char* path, const std::string& sprite) {
    auto* root = Engine::GameObject::Find("UIRoot");
    auto* t = root ? root->transform().Find(path) : nullptr;
    if (auto* image = t ? t->gameObject().GetComponent<Engine::Image>() : nullptr) image->sprite = sprite;
}

// The option the story took at a choice, for the back-log.
void KeepPick(const Model::Ink::ChoiceCommandBase& choice) {
    for (const auto& [index, text] : choice.Choices())
        if (index == choice.LastChoiceInkIndex()) View::DialogSystem::Backlog::Now().AddPick(text);
}

}  // namespace

StorySession::StorySession(const std::string& storyPath) : _storyJson(ReadStory(storyPath)) {
    Engine::Scenes().LoadAdditive(kStartScene);
    MakeGameSetup().createManagers();
    // Checked before anything is saved: a story the runtime refuses ends the session here.
    Managers::InkManager probe(_storyJson);
    _storyId = StoryId(probe, storyPath);
    Engine::Scenes().LoadAdditive(kGameScene);
}

StorySession::~StorySession() = default;

void StorySession::Reload(const std::string& storyPath) {
    _ink.reset();
    std::string json = ReadStory(storyPath);
    Managers::InkManager probe(json);
    _storyId = StoryId(probe, storyPath);
    _storyJson = std::move(json);
}

bool StorySession::ShowBackground(const std::string& scene) {
    const std::string sprite = "Art/backgrounds/" + scene;
    if (!std::filesystem::exists(Engine::Resources::ContentDir() / (sprite + ".png"))) return false;
    SetSprite("Stage/Background", sprite + ".png");
    SetSprite("Backdrop", sprite + "_wide.png");
    return true;
}

Engine::Task<> StorySession::PlayAsync(Hooks hooks, Engine::CancellationToken token) {
    auto& files = *Managers::Manager::Files();
    files.SetStory(_storyId);
    const auto defaultProfile = Engine::Resources::ContentDir() / "Catalog/story/default-profile.json";
    if (std::filesystem::exists(defaultProfile)) files.SetDefaultProfile(Engine::ReadFile(defaultProfile));
    auto& restore = *Managers::Manager::Restore();
    restore.RestoreUserProfile();
    if (!language.empty()) Managers::Manager::UILocalization()->ChangeLang(language);
    _ink.reset();  // the last play's story host leaves its slot first
    _ink = std::make_unique<Managers::InkManager>(_storyJson);
    restore.RestoreCurrent();
    restore.RestoreStoryProfile();

    auto commands = _ink->GetEnumerator();
    int n = 0;
    Command current;
    try {
        while (commands.MoveNext()) {
            token.ThrowIfCancellationRequested();
            current = commands.Current();
            const bool warmup = _ink->IsWarmupPhase;
            CLog::Info(dynamic_cast<const Model::Ink::InkCommandBase&>(*current).ToString(), "black");
            if (auto* scene = dynamic_cast<const Model::Ink::LoadSceneCommand*>(current.get()))
                ShowBackground(scene->SceneName());
            // Skipping always stops where the player has to decide.
            if (dynamic_cast<const Model::Ink::ChoiceCommandBase*>(current.get()))
                View::DialogSystem::Reading::Now().skipping = false;
            if (hooks.started) hooks.started(current, ++n, warmup);
            co_await current->ExecuteAsync(token);
            if (auto* choice = dynamic_cast<const Model::Ink::ChoiceCommandBase*>(current.get())) KeepPick(*choice);
            if (hooks.completed) hooks.completed(current, n);
            if (current->WillPostSaveProgress() && !_ink->IsWarmupPhase) restore.SaveCurrent();
            current.reset();
        }
    } catch (const Engine::OperationCanceledError&) {
        CLog::Info("EXIT BY CANCEL");
        throw;
    } catch (...) {
        if (current) CLog::Error("Command Exception: " + dynamic_cast<const Model::Ink::InkCommandBase&>(*current).ToString());
        throw;
    }
}

}  // namespace Kalvo::App
