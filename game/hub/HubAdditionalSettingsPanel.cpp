/*
 * Wires the panel's fixed buttons to their resets and builds the quality buttons at run time, all
 * from Awake. Both kinds of connection are kept in _connections. Buttons and roots left unset in
 * the scene are skipped.
 */
#include "game/hub/HubAdditionalSettingsPanel.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationConfig.h"
#include "game/core/GraphicsQuality.h"
#include "game/core/Manager.h"
#include "game/core/QualityDataProvider.h"
#include "game/dialog/CloneObject.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/RestoreManager.h"

namespace Kalvo::View {

using Utils::GraphicsQuality;

void HubAdditionalSettingsPanel::Awake() {
    auto on = [this](Engine::Button* button, std::function<void()> action) {
        if (button) _connections.push_back(button->onClick.Connect(std::move(action)));
    };
    on(_btExit.get(), [this] { Hide(); });
    on(_btClearCache.get(), [] { Model::DB::ApplicationConfig::ClearDownloadCache(); });
    on(_btClearQualitySettings.get(), [] { GraphicsQuality::ResetPrefs(); });
    on(_btClearProfileUser.get(), [this] { ResetUserProfile(); });
    InitQualitySettingsButton();
}

// The base class hides the panel first, so listeners to OnHidden run after that.
void HubAdditionalSettingsPanel::Hide() {
    UIPanel::Hide();
    OnHidden.Invoke();
}

void HubAdditionalSettingsPanel::ResetUserProfile() {
    // The store is cleared before the restore, which would otherwise read the old profile back.
    if (auto* files = Managers::Manager::Files()) files->ClearUserProfile();
    if (auto* restore = Managers::Manager::Restore()) restore->RestoreUserProfile();
}

namespace {

// The first button below root, inactive ones included, depth first.
Engine::Button* FirstButtonBelow(Engine::Transform& root) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        Engine::GameObject& child = root.GetChild(i)->gameObject();
        // A child is tested before its own children, and its whole subtree before the next
        // sibling.
        if (auto* button = child.GetComponent<Engine::Button>()) return button;
        if (auto* deeper = FirstButtonBelow(child.transform())) return deeper;
    }
    return nullptr;
}

}  // namespace

void HubAdditionalSettingsPanel::InitQualitySettingsButton() {
    if (!_qualitySettingsButtonsRoot) return;
    Engine::Transform& root = _qualitySettingsButtonsRoot->transform();
    // Found once before any copy exists, so every pass clones the same original.
    Engine::Button* templ = FirstButtonBelow(root);
    if (!templ) return;
    const auto& qualities = Model::DB::QualityDataProvider::Instance();
    for (const auto& entry : GraphicsQuality::qualityMap()) {
        const GraphicsQuality::ELevel level = entry.first;
        if (level == GraphicsQuality::ELevel::None) continue;
        // The copy stays inactive until its transform, label and colour are set, and is then
        // switched on.
        Engine::GameObject& copy = DialogSystem::CloneInactive(templ->gameObject(), root);
        copy.transform().SetLocalPosition({0, 0, 0});
        copy.transform().SetLocalRotation(Engine::Quaternion::identity());
        copy.transform().SetLocalScale({1, 1, 1});
        if (auto* label = copy.GetComponentInChildren<Engine::Text>(true)) label->SetText(GraphicsQuality::ToString(level));
        if (auto* image = copy.GetComponent<Engine::Image>()) image->color = qualities.GetDataOfLevel(level).color;
        copy.SetActive(true);
        // The copy has a Button because the template was chosen by having one. Each call of this
        // method adds another full set of buttons.
        _connections.push_back(copy.GetComponent<Engine::Button>()->onClick.Connect(
            [level] { GraphicsQuality::SetLevel(level, true); }));
    }
}

}  // namespace Kalvo::View
