/*
 * Keeps a text element in step with the current language. Awake finds the element, Start
 * subscribes to the manager's language event, and UpdateText then fetches the text on each change.
 * It asks the virtual Key(), so a subclass can supply another key by overriding that alone.
 * Without a manager or a text element UpdateText does nothing.
 */
#include "game/localization/UILocalizationText.h"

#include "engine/core/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CLog.h"
#include "game/core/Manager.h"
#include "game/localization/UILocalizationManager.h"

namespace Kalvo::Localization {
namespace {

// "<scene>.Root.Child.Leaf": the scene name, then each object from the root down.
std::string HierarchyPath(const Engine::GameObject& go) {
    std::string path;
    // Climbing from the leaf and putting each name in front gives root-first order: ".Leaf", then
    // ".Child.Leaf".
    for (const Engine::Transform* t = &go.transform(); t; t = t->parent()) path = "." + t->gameObject().name() + path;
    return (go.scene() ? go.scene()->name() : std::string()) + path;
}

}  // namespace


void UILocalizationText::Awake() {
    if (!_tmpro) _tmpro = gameObject().GetComponent<Engine::Text>();
}

void UILocalizationText::Start() {
    if (Engine::App::isEditor() && !_key.IsValid())
        CLog::Info(HierarchyPath(gameObject()) + " hash is empty", "magenta");
    Subscribe();
    UpdateText();
}

void UILocalizationText::Subscribe() {
    if (auto* loc = Managers::Manager::UILocalization())
        _languageChanged = loc->OnLanguageChanged.Connect([this] { UpdateText(); });
}

void UILocalizationText::UpdateText() {
    auto* loc = Managers::Manager::UILocalization();
    if (loc && _tmpro) _tmpro->SetText(loc->GetString(Key()));
}

void UILocalizationText::SetKey(const Utils::SHash& key) {
    _key = key;
    UpdateText();
}

// The key stays as it was, so the next UpdateText writes over this text.
void UILocalizationText::SetText(const std::string& text) {
    if (_tmpro) _tmpro->SetText(text);
}

}  // namespace Kalvo::Localization
