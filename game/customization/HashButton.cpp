#include "game/customization/HashButton.h"

#include "engine/async/FireAndForget.h"
#include "engine/scene/GameObject.h"
#include "game/core/Extenssions.h"
#include "game/economy/CustomizationIconsProvider.h"
#include "game/localization/UILocalizationHashKey.h"

namespace Kalvo::View::Customization {

void HashButton::Awake() {
    if (!_bt) _bt = gameObject().GetComponent<Engine::Button>();
    if (_bt) _pressed = _bt->onClick.Connect([this] { Clicked(); });
}

void HashButton::Initialize(const Utils::SHash& id) {
    ExtenssionsAssertables::ThrowIfEmpty(id);
    _hash = id;
    // Icon or label button alike: a localization key among the children names the category.
    if (auto* key = gameObject().GetComponentInChildren<Localization::UILocalizationHashKey>(true)) key->SetHashKey(id);
}

void HashButton::SetVisuallySelected(bool value) {
    if (_bt) _bt->interactable = !value;
    for (auto& view : _selectableViews)
        if (view) view->SetSelected(value);
}

void HashButton::Clicked() {
    ExtenssionsAssertables::ThrowIfEmpty(_hash);
    OnClick(_hash);
}

namespace {

Engine::Task<> ShowIcon(Engine::Ref<Engine::Image> icon, Utils::SHash iconId) {
    std::string sprite = co_await Model::DB::CustomizationIconsProvider::GetIcon(iconId);
    // The strip may have been rebuilt while the icons loaded.
    if (icon) icon->sprite = std::move(sprite);
}

}  // namespace

void HashButtonIcon::Initialize(const Utils::SHash& id) {
    HashButton::Initialize(id);
    // Its name under the icon, which is also what the terminal reads the button by.
    if (auto* key = gameObject().GetComponentInChildren<Localization::UILocalizationHashKey>(true)) key->SetHashKey(id);
    if (!_icon) return;
    const Utils::SHash iconId((_isWardrobe ? "wardrobe-" : "garage-") + id.ToString());
    Engine::FireAndForget(ShowIcon(_icon, iconId), "category icon");
}


}  // namespace Kalvo::View::Customization
