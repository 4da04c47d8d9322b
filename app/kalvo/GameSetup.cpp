#include "app/kalvo/GameSetup.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/ui/PresentationTypes.h"
#include "game/audio/AudioComponents.h"
#include "game/cinematics/CinematicsTypes.h"
#include "game/core/Manager.h"
#include "game/dialog/DialogTypes.h"
#include "game/flow/AssetLocator.h"
#include "game/flow/ContentCatalog.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/LocalizationDefault.h"
#include "game/localization/UILocalizationManager.h"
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
    Engine::Connection assetFailures;
};
Services& Game() {
    static Services services;
    return services;
}
}  // namespace

void RegisterGameTypes() {
    Engine::RegisterAudioComponents();
    Engine::RegisterPresentationTypes();
    Audio::RegisterAudioComponents();
    Controller::RegisterCinematicsTypes();
    Localization::RegisterLocalizationComponents();
    RegisterFlowComponents();
    View::RegisterUiTypes();
    View::DialogSystem::RegisterDialogTypes();
}

ApplicationSetup MakeGameSetup() {
    ApplicationSetup setup;
    setup.createManagers = [] {
        Managers::ConfigureContentCatalog();
        auto& m = Game().managers;
        m.push_back(std::make_unique<Managers::FileManager>());
        m.push_back(std::make_unique<Managers::RestoreManager>());
        m.push_back(std::make_unique<Managers::AssetLocator>());
        m.push_back(std::make_unique<Managers::ObjectLocator>());
        m.push_back(std::make_unique<Managers::PersonManager>());
        m.push_back(std::make_unique<Managers::UILocalizationManager>());
        m.push_back(std::make_unique<Managers::ProfileManager>());
    };
    setup.restoreUserProfile = []() -> Engine::Task<> {
        Managers::Manager::Restore()->RestoreUserProfile();
        co_return;
    };
    setup.systemLanguageId = [] { return Localization::LocalizationDefault::SystemLangID(); };
    setup.subscribeAssetFailures = [](std::function<void(const std::exception_ptr&)> handler) {
        Game().assetFailures = Managers::Manager::AssetLocator()->OnAssetLoadFailed.Connect(std::move(handler));
    };
    return setup;
}

void EndGame() {
    if (auto* restore = Managers::Manager::Restore()) restore->FlushScheduledSaves();
    Game().assetFailures = {};
    Game().managers.clear();
}

}  // namespace Kalvo::App
