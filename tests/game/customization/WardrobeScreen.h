#pragma once
// The shipped wardrobe scene on a headless front end, as a player meets it: the hero owning the
// default story profile's looks and premium offers (coins as the test gives), the story's first wardrobe visit as the
// filter, the interface texts in English; buttons are pressed by the labels the terminal reads.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/render/FrontEnd.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/customization/CustomizationTypes.h"
#include "game/customization/CustomizationUI.h"
#include "game/customization/ViewFilterProvider.h"
#include "game/customization/WardrobeManager.h"
#include "game/customization/WardrobeUI.h"
#include "game/dialog/DialogTypes.h"
#include "game/dialog/PersonPanel.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/StoreTypes.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/ObjectLocator.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/UiTypes.h"
#include "tests/game/persons/PersonsWorld.h"
#include "tests/support/ScreenReader.h"

namespace KalvoTest {

class WardrobeScreen : public PersonsWorld {
protected:
    using WardrobeManager = Kalvo::Controller::WardrobeManager;

    WardrobeScreen() {
        Engine::Resources::SetContentDir(KALVO_SOURCE_DIR "/content");
        Kalvo::Model::Customization::RegisterCustomizationTypes();
        Kalvo::RegisterFlowComponents();
        Kalvo::View::RegisterUiTypes();
        Kalvo::View::DialogSystem::RegisterDialogTypes();
        Kalvo::View::RegisterEconomyTypes();
        Kalvo::View::RegisterStoreTypes();
        Kalvo::Localization::RegisterLocalizationComponents();
        localization->ChangeLang("en");
        auto& hero = Story().Person();
        hero.SetOwner(SHash("hero"));
        for (auto [cat, items] : {std::pair<const char*, std::vector<const char*>>{"body", {"body_slim", "body_athletic"}},
                                  {"clothes", {"hoodie_grey", "overalls", "tank_white"}},
                                  {"hair_type", {"bob", "long"}},
                                  {"hair_color", {"black", "copper", "blonde"}}}) {
            for (const char* item : items) hero.AddItem(SHash(cat), SHash(item));
            hero.EquipItem(SHash(cat), SHash(items.front()));
        }
        for (auto [cat, items] : {std::pair<const char*, std::vector<const char*>>{"clothes", {"jacket_leather", "racing_suit"}},
                                  {"hair_color", {"blue"}}})
        {
            auto& offered = hero.AppendPremiumSeenCategory(SHash(cat));
            for (const char* item : items) offered.AddItem(SHash(item));
        }
        Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash("wf_ep1_racenight");
    }
    ~WardrobeScreen() override {
        Kalvo::Model::DB::ViewFilterProvider::ActiveFilter = SHash::None;
        Kalvo::View::Customization::CustomizationUI::IsOpenedViaGameplayMenu = false;
        Engine::Resources::SetContentDir("");
    }

    // Loads the scene as the scene loader would and waits until the screen shows the hero.
    // In the window when there is an X display (the SDL painter), else headless.
    void Open(int coins = 0, bool window = false) {
        Await(User().TryAddCoinsAsync(coins));
        Engine::FrontEndOptions o;
        o.width = 540;
        o.height = 960;
        o.software = o.hidden = true;
        o.spriteDir = KALVO_SOURCE_DIR "/content";
        const char* display = std::getenv("DISPLAY");
        if (window && display && *display) frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Window, o);
        if (!frontEnd) frontEnd = Engine::FrontEnd::Create(Engine::FrontEndKind::Headless, o);
        frontEnd->Attach();
        Engine::Scenes().LoadAdditive("Assets/Scenes/Story/WardrobeEnv.scene");
        Engine::Scenes().LoadAdditive("Assets/Scenes/Story/Wardrobe.scene");
        Run([&] { return manager().cart() && !ScreenText().empty() && ScreenText().find("Done") != std::string::npos; });
        Run(30);
    }
    template <class F>
    void Run(F done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) frontEnd->RunFrame();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) frontEnd->RunFrame();
    }
    static Engine::GameObject& Root() { return *Engine::Scenes().FindWithTag("UIRoot")->scene()->RootObjects()[0]; }
    static WardrobeManager& manager() { return *Root().GetComponent<WardrobeManager>(); }
    static Kalvo::View::Customization::WardrobeUI& screen() { return *manager().ui(); }

    // Presses the button the terminal lists as `label`; false when there is none.
    bool Press(const std::string& label) {
        const auto button = ButtonLabelled(label);
        if (!button) return false;
        frontEnd->InjectTap(*button);
        Run(40);  // a press, the hero's sway, a popup's 300 ms
        return true;
    }
    // The texts and buttons as the terminal lists them, "|" after each.
    static std::string ScreenText() {
        std::string all;
        for (const auto& item : ReadScreen().screen) all += (item.button ? "[" + item.text + "]" : item.text) + "|";
        return all;
    }
    bool Shows(const std::string& text) const { return ScreenText().find(text) != std::string::npos; }
    // The sprite the hero's layer of `group` draws ("" when hidden).
    static std::string Layer(const char* group) {
        Engine::Image* image = screen().Person()->Layer(SHash(group));
        return image && image->gameObject().activeSelf() ? image->sprite : std::string();
    }
    int Coins() { return Await(User().GetCoinsAsync()); }
    Engine::RgbaImage Shoot(const std::string& name) {
        const std::string png = (dir() / (name + ".png")).string();
        EXPECT_TRUE(frontEnd->Screenshot(png));
        if (const char* keep = std::getenv("KALVO_KEEP_SCREENSHOTS")) frontEnd->Screenshot(std::string(keep) + "/" + name + ".png");
        Engine::RgbaImage img;
        EXPECT_TRUE(Engine::ReadPng(png, img));
        return img;
    }

    std::unique_ptr<Kalvo::Managers::ObjectLocator> locator = std::make_unique<Kalvo::Managers::ObjectLocator>();
    std::unique_ptr<Kalvo::Managers::UILocalizationManager> localization =
        std::make_unique<Kalvo::Managers::UILocalizationManager>();
    std::unique_ptr<Engine::FrontEnd> frontEnd;
};

}  // namespace KalvoTest
