#pragma once
// The hub's settings screen: sound and notifications switches, the language choice (offered on
// Russian-language systems), links to the privacy policy, terms, support mail and the heroine's
// page, the reading settings, and the version label. Closing it raises OnHidden; the hub flow then restores the hub.
#include <string>
#include <vector>

#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BackStack.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialog/ReadingSettingsPanel.h"
#include "game/hub/HubAdditionalSettingsPanel.h"
#include "game/hub/HubSettingsLanguagePanel.h"
#include "game/hub/UISettingsToggleButton.h"
#include "game/hub/UIVersionStringPanel.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class HubSettingsPanel : public UIPanel {
public:
    static constexpr const char* kPrivacyUrl = "https://kalvo.example.org/privacy";
    static constexpr const char* kTermsUrl = "https://kalvo.example.org/terms";
    static constexpr const char* kSupportUrl = "mailto:support@kalvo.example.org?subject=Kalvo";
    static constexpr const char* kSocialUrlRu = "https://kalvo.example.org/ru/mira";
    static constexpr const char* kSocialUrl = "https://kalvo.example.org/mira";

    void Show() override;
    // Hides and raises OnHidden.
    void Hide() override;
    void SoundSettingsChanged(bool value);
    // Stores the notifications setting, which reschedules or cancels the daily reminder.
    void NotificationSettingsChanged(bool value);
    // An empty address is an InvalidProgramError.
    void OpenURL(const std::string& url);
    void UpdateLanguageButtonText();
    void UpdateVersionStringPanel();

    Engine::Event<> OnHidden;

    void Fields(Engine::Visitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _btExit, _btLanguage, _btConfidentiality, _btConditions, _btSupport,
        _btAdditionalSettings, _btSocial;
    Engine::Ref<Engine::Text> _languageText;
    Engine::Ref<UISettingsToggleButton> _tgSound, _tgNotif;
    Engine::Ref<HubSettingsLanguagePanel> _languagePanel;
    Engine::Ref<HubAdditionalSettingsPanel> _additionalSettingsPanel;
    Engine::Ref<UIVersionStringPanel> _versionPanel;
    std::vector<Engine::Connection> _connections;
    Engine::Ref<Engine::Button> _btReading;
    Engine::Ref<DialogSystem::ReadingSettingsPanel> _readingPanel;
    Engine::BackStack::Entry _back;
};

}  // namespace Kalvo::View
