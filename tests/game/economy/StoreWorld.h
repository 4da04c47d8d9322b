#pragma once
// The store as a running game has it, headless: the save files of a private data folder, the
// profile and restore managers, the scene loader that opens Store.scene, and the store service
// over the local purchase service with a configuration of the test's. Kill() ends the "process"
// where it stands (nothing queued is written) and Boot() starts a new one from the files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Reset.h"
#include "engine/render/FrontEnd.h"
#include "engine/scene/GameObject.h"
#include "engine/services/LocalPurchaseService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/StoreController.h"
#include "game/economy/StoreManager.h"
#include "game/economy/StoreTypes.h"
#include "game/flow/ObjectLocator.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/RestoreManager.h"
#include "game/ui/UiTypes.h"
#include "tests/engine/loop/EngineTest.h"
#include "tests/game/persistence/TempDataDir.h"
#include "tests/support/FrontEndTap.h"

namespace KalvoTest {

// Every pack of the shipped list, bought at once unless the test says otherwise.
inline std::string StoreConfig(const std::string& outcome = "Success", const std::string& init = "Success") {
    std::string products;
    for (const char* id : {"kalvo.coins.small", "kalvo.coins.medium", "kalvo.coins.large", "kalvo.cups.pack",
                           "kalvo.bundle.night", "starter_pack"}) {
        if (!products.empty()) products += ",";
        products += std::string(R"({"id":")") + id + R"(","storeSpecificId":"store.)" + id +
                    R"(","title":{"en":"Title )" + id + R"(","ru":"Название"},"description":{"en":"About )" + id +
                    R"("},"price":{"en":{"text":"$1,99","currency":"USD"}},"outcome":")" + outcome + R"("})";
    }
    return R"({"initialization":")" + init + R"(","delayMs":50,"products":[)" + products + "]}";
}

class StoreWorld : public EngineTesting::EngineTest {
protected:
    using StoreManager = Kalvo::Managers::StoreManager;
    using EType = Kalvo::Managers::FileManager::EType;

    StoreWorld() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::RegisterStoreTypes();
        Kalvo::View::RegisterEconomyTypes();
    }
    void TearDown() override {
        StoreManager::TestInternetAsync = nullptr;
        StoreManager::Clock = nullptr;
        Kill();
        Engine::Resources::SetContentDir("");
        EngineTest::TearDown();
    }

    // A new process: reads the profile from disk, then the store service starts initializing.
    void Boot() {
        Engine::FrontEndOptions o;
        o.width = 540;
        o.height = 960;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
        Engine::GameObject::Create("AudioManager").AddComponent<Kalvo::Managers::AudioManager>();
        loader = &Engine::GameObject::Create("SceneLoader").AddComponent<Kalvo::Managers::SceneLoader>();
        loader->_shop = Kalvo::SceneField("Assets/Scenes/Store.scene");
        frontEnd->Attach();
        files = std::make_unique<Kalvo::Managers::FileManager>(data.path());
        restore = std::make_unique<Kalvo::Managers::RestoreManager>();
        profile = std::make_unique<Kalvo::Managers::ProfileManager>();
        locator = std::make_unique<Kalvo::Managers::ObjectLocator>();
        restore->RestoreUserProfile();
        Engine::LocalPurchaseService::Options options{config, Ledger(), [] { return std::string("en"); },
                                                      [this] {
                                                          if (ledgerWritten) ledgerWritten();
                                                      }};
        store = std::make_unique<StoreManager>(std::make_unique<Engine::LocalPurchaseService>(std::move(options)));
    }
    // Ends the process at once: no frame runs further, nothing still queued is written.
    void Kill() {
        frontEnd.reset();
        Engine::Reset();
        store.reset();
        locator.reset();
        profile.reset();
        restore.reset();
        files.reset();
        loader = nullptr;
        opened = {};
    }

    // Kill() and a fresh data folder: the next Boot() is a first launch.
    void Uninstall() {
        Kill();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
    }

    // Loads Store.scene as the game opens it.
    void OpenStore() {
        opened = loader->LoadSpecialAsync(Kalvo::ESpecialScenes::Store);
        Run(2);
    }
    Kalvo::Controller::StoreController* Controller() const {
        auto* root = Engine::GameObject::Find("StoreRoot");
        return root ? root->GetComponent<Kalvo::Controller::StoreController>() : nullptr;
    }
    bool StoreOpen() const { return Controller() != nullptr; }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) frontEnd->RunFrame();
    }
    // Steps frames until `done` (at most `maxFrames`); false when it never came.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) frontEnd->RunFrame();
        return done();
    }
    static Engine::GameObject* Object(const std::string& path) {
        auto* root = Engine::GameObject::Find("StoreRoot");
        auto* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        auto* o = Object(path);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        auto* o = Object(path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text() : std::string("<no text at " + path + ">");
    }
    void Tap(const std::string& path) {
        auto* o = Object(path);
        ASSERT_TRUE(o) << path;
        InjectTap(*frontEnd, o->GetComponent<Engine::RectTransform>()->screenRect());
        Run(1);
    }
    // Opens the store and waits until its packs can be bought.
    void OpenReadyStore() {
        OpenStore();
        ASSERT_TRUE(RunUntil([&] { return store->IsInitialized() && !Controller()->UI()->IsAnimating(); }));
        Run(5);
    }

    int Coins() { return profile->User().TakeSnapshot().coins; }
    Kalvo::Model::UserProfileSnapshot OnDisk() {
        Kalvo::Model::UserProfileSnapshot s;
        Kalvo::Managers::FileManager reader(data.path());
        EXPECT_TRUE(reader.TryRead(EType::ProfileUser, s));
        return s;
    }
    std::filesystem::path Ledger() const { return data.path() / "purchases.json"; }
    // Every payment the store took, and those of them not acknowledged yet.
    std::vector<Engine::LocalPurchaseService::Transaction> Paid() const {
        return Engine::LocalPurchaseService::ReadLedger(Ledger());
    }
    std::vector<Engine::LocalPurchaseService::Transaction> Open() const {
        auto all = Paid();
        std::erase_if(all, [](const auto& t) { return t.finished; });
        return all;
    }

    static constexpr const char* kPanel = "Stage/Store";
    static constexpr const char* kSmall = "Stage/Store/Main/Grid/coins_small";
    static constexpr const char* kStarter = "Stage/Store/Main/OfferOfTheDay/Pack";

    TempDataDir data;
    std::string config = StoreConfig();
    std::function<void()> ledgerWritten;  // after each write of the store's ledger
    std::unique_ptr<Engine::FrontEnd> frontEnd;
    Kalvo::Managers::SceneLoader* loader = nullptr;
    std::unique_ptr<Kalvo::Managers::FileManager> files;
    std::unique_ptr<Kalvo::Managers::RestoreManager> restore;
    std::unique_ptr<Kalvo::Managers::ProfileManager> profile;
    std::unique_ptr<Kalvo::Managers::ObjectLocator> locator;
    std::unique_ptr<StoreManager> store;
    Engine::Task<Engine::Scene*> opened;
};

}  // namespace KalvoTest
