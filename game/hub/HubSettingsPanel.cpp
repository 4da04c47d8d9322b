/*
 * Wires the settings screen's controls once in Awake and refreshes what they display on each Show.
 * Switch changes arrive through OnStateChanged and go straight into ApplicationSettings, so the
 * panel keeps no copy of them. Link buttons go through OpenURL, while the language, additional and
 * reading settings open as panels of their own. Show pushes a back-stack entry and Hide pops it,
 * so the exit button and Escape share one closing path that ends in OnHidden.
 */
#include "game/hub/HubSettingsPanel.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "game/core/ApplicationSettings.h"
#include "game/core/CLog.h"
#include "game/core/Extenssions.h"
#include "game/core/Manager.h"
#include "game/localization/LocalizationDefault.h"
#include "game/localization/UILocalizationManager.h"
#include "game/ui/UISounds.h"

namespace Kalvo::View {

using Utils::ApplicationSettings;

void HubSettingsPanel::Fields(Engine::Visitor& v) {
    // _readingPanel is not listed because it is built in code, on the first press of _btReading.
    v("_btExit", _btExit)("_btLanguage", _btLanguage)("_btConfidentiality", _btConfidentiality)(
        "_btConditions", _btConditions)("_btSupport", _btSupport)("_btAdditionalSettings", _btAdditionalSettings)(
        "_btSocial", _btSocial)("_languageText", _languageText)("_tgSound", _tgSound)("_tgNotif", _tgNotif)(
        "_languagePanel", _languagePanel)("_additionalSettingsPanel", _additionalSettingsPanel)("_versionPanel", _versionPanel)("_btReading", _btReading);
}

void HubSettingsPanel::Awake() {
    // A button the layout lacks is skipped, so the other handlers are still connected.
    auto on = [this](Engine::Button* button, std::function<void()> action) {
        if (button) _connections.push_back(button->onClick.Connect(std::move(action)));
    };
    on(_btConfidentiality.get(), [this] { OpenURL(kPrivacyUrl); });
    on(_btConditions.get(), [this] { OpenURL(kTermsUrl); });
    on(_btSupport.get(), [this] { OpenURL(kSupportUrl); });
    on(_btExit.get(), [this] {
        UISounds::Play("but_close");
        Hide();
    });
    on(_btLanguage.get(), [this] {
        UISounds::Play("but_switch");
        if (_languagePanel) _languagePanel->Show();
    });
    on(_btAdditionalSettings.get(), [this] {
        if (_additionalSettingsPanel) _additionalSettingsPanel->Show();
    });
    // The version label also carries the graphics level, so it is set up again once the additional
    // settings have closed.
    if (_additionalSettingsPanel)
        _connections.push_back(_additionalSettingsPanel->OnHidden.Connect([this] { UpdateVersionStringPanel(); }));
    on(_btReading.get(), [this] {
        UISounds::Play("but_switch");
        // Built on first use and kept, so later presses reopen the same panel.
        if (!_readingPanel) _readingPanel = &DialogSystem::ReadingSettingsPanel::Build(gameObject());
        _readingPanel->Open();
    });
    on(_btSocial.get(), [this] {
        UISounds::Play("but_switch");
        auto* loc = Managers::Manager::UILocalization();
        // The language is looked up at each press, so a switch made on this screen counts at once;
        // without a localization manager the general page opens.
        OpenURL(loc && loc->IsLanguageRu() ? kSocialUrlRu : kSocialUrl);
    });
    if (_tgSound) _connections.push_back(_tgSound->OnStateChanged.Connect([this](bool on) { SoundSettingsChanged(on); }));
    if (_tgNotif)
        _connections.push_back(_tgNotif->OnStateChanged.Connect([this](bool on) { NotificationSettingsChanged(on); }));
    // The language panel opens from this screen, so the label must follow a change without waiting
    // for the next Show.
    if (auto* loc = Managers::Manager::UILocalization())
        _connections.push_back(loc->OnLanguageChanged.Connect([this] { UpdateLanguageButtonText(); }));
}

void HubSettingsPanel::Show() {
    UIPanel::Show();
    if (_languagePanel) _languagePanel->Hide();
    if (_additionalSettingsPanel) _additionalSettingsPanel->gameObject().SetActive(false);
    // Setting the switch without notifying keeps SoundSettingsChanged from running, which would
    // play the toggle sound and write the setting back on every opening.
    if (_tgSound) _tgSound->SetWithoutNotify(ApplicationSettings::Audio::Enabled());
    // The stored switch is the truth: another screen or an older run may have changed it.
    if (_tgNotif) _tgNotif->SetWithoutNotify(ApplicationSettings::Notifications::Enabled());
    UpdateVersionStringPanel();
    if (_versionPanel) _versionPanel->Show();
    if (_btLanguage) _btLanguage->gameObject().SetActive(Localization::LocalizationDefault::IsSystemLangRu());
    UpdateLanguageButtonText();
    if (_btAdditionalSettings) _btAdditionalSettings->interactable = false;
    // Escape closes the screen, or what is open above it first.
    _back = Engine::BackStack::Push([self = Engine::Ref<HubSettingsPanel>(this)] {
        if (self) self->Hide();
    });
}

void HubSettingsPanel::Hide() {
    // The panels opened from here are closed before the screen itself.
    if (_readingPanel) _readingPanel->Close();
    if (_languagePanel && _languagePanel->gameObject().activeSelf()) _languagePanel->Hide();
    // Hide is reached by the exit button as well as by Escape, so the entry is removed here rather
    // than in either caller.
    _back.Pop();
    UIPanel::Hide();
    // Raised last, so listeners run after the base class has hidden the panel.
    OnHidden.Invoke();
}

void HubSettingsPanel::SoundSettingsChanged(bool value) {
    UISounds::Play("toggle_switch");
    ApplicationSettings::Audio::SetEnabled(value);
}

void HubSettingsPanel::NotificationSettingsChanged(bool value) {
    UISounds::Play("toggle_switch");
    ApplicationSettings::Notifications::SetEnabled(value);
}

void HubSettingsPanel::OpenURL(const std::string& url) {
    // The check comes before the click sound, so an empty address throws without any feedback to
    // the player. A failure to open is only logged.
    Extenssions::ThrowIfEmpty(std::string_view(url));
    UISounds::Play("but_switch");
    if (!Engine::UrlOpener::Open(url)) CLog::Warning("nothing opened " + url);
}

void HubSettingsPanel::UpdateLanguageButtonText() {
    auto* loc = Managers::Manager::UILocalization();
    if (!loc || !_languageText) return;
    // The name takes two lookups: LANG_NAME_KEY yields another key, and that key yields the text
    // to show. If the second lookup gives NOKEY, the error names the key found by the first, and
    // the marker is still what the label gets.
    const std::string key = loc->GetString(std::string_view("LANG_NAME_KEY"));
    std::string name = loc->GetString(std::string_view(key));
    if (name == Managers::UILocalizationManager::NOKEY) CLog::Error("key missing '" + key + "' (ping)");
    _languageText->SetText(std::move(name));
}

void HubSettingsPanel::UpdateVersionStringPanel() {
    if (_versionPanel)
        _versionPanel->Setup(std::pair<std::string, Utils::GraphicsQuality::ELevel>(
            Engine::App::version(), Utils::GraphicsQuality::Level()));
}

}  // namespace Kalvo::View
