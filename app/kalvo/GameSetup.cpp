/*
 * Connects the game to the application runner. MakeGameSetup only fills a structure with
 * callbacks; managers come into being when the runner calls createManagers, which must happen
 * before restoreUserProfile and subscribeAssetFailures, because those use the managers directly.
 * The managers made here are owned by one list in order of creation, with the store added after
 * the profile is restored. EndGame writes the queued saves while the managers still exist, then
 * releases them from the back of that list.
 */
#include "app/kalvo/GameSetup.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/ui/PresentationTypes.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/NotificationManager.h"
#include "game/audio/AudioComponents.h"
#include "game/cinematics/CinematicsTypes.h"
#include "game/core/ApplicationRunner.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/customization/CustomizationTypes.h"
#include "game/dialog/DialogTypes.h"
#include "game/dialog/ReadingSettings.h"
#include "game/economy/AdsManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/RewardManager.h"
#include "game/economy/StoreManager.h"
#include "game/economy/StoreTypes.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ContentCatalog.h"
#include "game/flow/DownloadFlow.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GameplayFlow.h"
#include "game/flow/HubMenuFlow.h"
#include "game/flow/IntroSceneFlow.h"
#include "game/flow/ObjectLocator.h"
#include "game/hub/HubTypes.h"
#include "game/hub/UIConnectionErrorPanel.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/LocalizationDefault.h"
#include "game/localization/UILocalizationManager.h"
#include "game/minigames/MinigameTypes.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/persons/PersonManager.h"
#include "game/ui/UiTypes.h"

namespace Kalvo::App {

namespace {
// Never disposed while the game runs; released at exit so every slot is left empty.
struct Services {
    std::vector<std::unique_ptr<Managers::Manager>> managers;
    // Belongs to the asset locator in the list above, so EndGame resets it before the managers go.
    Engine::Connection assetFailures;
};
// The one owner of the managers made in this code, created on first use; the callbacks and EndGame
// all work on the same list.
Services& Game() {
    static Services services;
    return services;
}
}  // namespace

std::string ContentDirFor(const std::string& asked) {
    if (!asked.empty()) return asked;
    // A variable set to an empty value counts as unset and leads to the built-in folder.
    if (const char* env = std::getenv("KALVO_CONTENT_DIR"); env && *env) return env;
    return KALVO_DEFAULT_CONTENT_DIR;
}

void RegisterGameTypes() {
    Engine::RegisterEngineComponents();
    Engine::RegisterAudioComponents();
    Engine::RegisterPresentationTypes();
    Audio::RegisterAudioComponents();
    Controller::RegisterCinematicsTypes();
    Localization::RegisterLocalizationComponents();
    RegisterFlowComponents();
    View::RegisterUiTypes();
    View::DialogSystem::RegisterDialogTypes();
    View::RegisterHubTypes();
    View::RegisterEconomyTypes();
    Model::Customization::RegisterCustomizationTypes();
    Controller::RegisterMinigameTypes();
    View::RegisterStoreTypes();
}

void CreateStoreManager() {
    // A configuration in the data folder stands in for the shipped one: a tester picks the outcomes.
    auto config = Engine::TryReadFile(Engine::Paths::DataDir() / "purchase-service.json");
    // The fallback is read with ReadFile instead of TryReadFile, since there is no further place
    // to look.
    if (!config) config = Engine::ReadFile(Engine::Resources::ContentDir() / "Resources/purchase-service.json");
    // The language is looked up each time the function is called, so a later change of language is
    // followed. Without a localization manager it answers "en".
    Engine::LocalPurchaseService::Options options{*config, Engine::Paths::DataDir() / "purchases.json", [] {
        const auto* loc = Managers::Manager::UILocalization();
        return loc ? loc->LangID() : std::string("en");
    }, {}};
    // Joins the end of the shared list, so the store is the first manager EndGame releases.
    Game().managers.push_back(std::make_unique<Managers::StoreManager>(
        std::make_unique<Engine::LocalPurchaseService>(std::move(options))));
}

void ForgetProgress() {
    namespace fs = std::filesystem;
    const fs::path data = Engine::Paths::DataDir();
    std::error_code ec;
    // With the error code, a data folder that cannot be opened gives an empty loop instead of an
    // exception, so forgetting on a first start does nothing.
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        // The user profile (with its backup and temporary files) and the story folders of saves.
        const bool save = name.rfind("uprof.dt", 0) == 0 ||
                          (entry.is_directory() && fs::exists(entry.path() / "current.dt")) ||
                          (entry.is_directory() && fs::exists(entry.path() / "sprof.dt"));
        if (save || name == Engine::LocalNotificationService::File().filename().string()) fs::remove_all(entry.path(), ec);
    }
    // Lies in the config folder, outside the loop above. Errors in removing are not reported, and
    // a missing file is no error.
    fs::remove(Engine::Paths::ConfigDir() / "prefs.json", ec);
}

ApplicationSetup MakeGameSetup(GameStart start) {
    ApplicationSetup setup;
    // The audio manager and the scene loader come with the start scene, before these.
    setup.createManagers = [] {
        // The catalog and the reading settings are put in place before the first manager is made.
        Managers::ConfigureContentCatalog();
        View::DialogSystem::Reading::Now().Apply(View::DialogSystem::ReadingSettings::Load());
        // The order here is also the release order turned round: the file manager is made first
        // and goes last, after the restore and profile managers.
        auto& m = Game().managers;
        m.push_back(std::make_unique<Managers::FileManager>());
        m.push_back(std::make_unique<Managers::RestoreManager>());
        m.push_back(std::make_unique<Managers::AssetLocator>());
        m.push_back(std::make_unique<Managers::ObjectLocator>());
        m.push_back(std::make_unique<Managers::PersonManager>());
        m.push_back(std::make_unique<Managers::UILocalizationManager>());
        m.push_back(std::make_unique<Managers::ProfileManager>());
        m.push_back(std::make_unique<Managers::AdsManager>());
        m.push_back(std::make_unique<Managers::AnalyticsManager>());
        m.push_back(std::make_unique<Managers::RewardManager>());
        m.push_back(std::make_unique<Managers::NotificationManager>());
    };
    setup.makeFlow = [](EFlow kind) -> ApplicationSetup::FlowPtr {
        switch (kind) {
            case EFlow::Intro: return std::make_unique<Model::Flowables::IntroSceneFlow>();
            case EFlow::HubMenu: return std::make_unique<Model::Flowables::HubMenuFlow>();
            case EFlow::Download: return std::make_unique<Model::Flowables::DownloadFlow>();
            case EFlow::Gameplay: return std::make_unique<Model::Flowables::GameplayFlow>();
        }
        // Reached only for a value with no case above; the caller gets no flow.
        return nullptr;
    };
    setup.analyticsCheckpoint = [](const std::string& checkpoint) {
        // A checkpoint that comes while there is no analytics manager is dropped.
        if (auto* analytics = Managers::Manager::Analytics()) analytics->Checkpoint(checkpoint);
    };
    // The start options are captured by value, because this runs after MakeGameSetup has returned.
    // There is no co_await inside, so once started the steps run through in one go.
    setup.restoreUserProfile = [start]() -> Engine::Task<> {
        Managers::Manager::Restore()->RestoreUserProfile();
        // Comes after the restore, so that the language asked for wins over the one in the
        // profile. Saving at once makes it the player's language for later starts too; an empty
        // one leaves the profile as it was.
        if (!start.language.empty()) {
            Managers::Manager::UILocalization()->ChangeLang(start.language);
            Managers::Manager::Restore()->SaveUserProfile();
        }
        if (start.fastMode) Controller::ApplicationRunner::BeginFastmode();
        // Purchases left unfinished are granted as soon as the store delivers them: after the restore.
        CreateStoreManager();
        co_return;
    };
    setup.systemLanguageId = [] { return Localization::LocalizationDefault::SystemLangID(); };
    // The panel belongs to the download screen, where remote content is fetched.
    setup.showConnectionError = [] {
        // Stays null both when the lookup finds nothing and when it throws, so the two cases share
        // the warning below.
        View::UIConnectionErrorPanel* panel = nullptr;
        try {
            if (auto* locator = Managers::Manager::ObjectLocator())
                panel = locator->LocateUI<View::UIConnectionErrorPanel>(false);
        } catch (const std::exception&) {
            // No interface on screen at all.
        }
        if (!panel) {
            CLog::Warning("no connection error panel on screen to show");
            return;
        }
        // A panel already on screen is left as it is, so repeated connection errors do not show it
        // again.
        if (!panel->gameObject().activeSelf()) panel->Show();
    };
    setup.subscribeAssetFailures = [](std::function<void(const std::exception_ptr&)> handler) {
        // The connection is kept beside the managers, outside this callback, so that EndGame can
        // let go of it. Subscribing again replaces the one held before.
        Game().assetFailures = Managers::Manager::AssetLocator()->OnAssetLoadFailed.Connect(std::move(handler));
    };
    return setup;
}

std::optional<std::string> EndGame() {
    std::optional<std::string> failure;
    // Flushing needs the managers alive, so it comes before any release. Without a restore manager
    // there is nothing to flush and the answer stays empty.
    if (auto* restore = Managers::Manager::Restore()) {
        try {
            restore->FlushScheduledSaves();
        } catch (...) {
            // The failure is only noted here; returning at once would leave the managers
            // unreleased.
            failure = "cannot save the profile: " + Engine::ExceptionText(std::current_exception());
        }
    }
    // Dropped while the asset locator still exists.
    Game().assetFailures = {};
    // Popped one by one because a vector does not promise in which order clear() destroys its
    // elements. With A, B and C made in that order, C goes first and A last, so a manager can
    // still rely on those made before it.
    auto& m = Game().managers;
    while (!m.empty()) m.pop_back();  // the last made goes first
    return failure;
}

}  // namespace Kalvo::App
