/*
 * Picks the picture and text for the purchased pack, checking the input in full before it changes
 * anything on the popup.
 */
#include "game/economy/PopupStorePurchaseSuccess.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "game/economy/ProductInfo.h"
#include "game/localization/UILocalizationManager.h"

namespace Kalvo::View {

using ERewardType = Model::DB::ProductInfo::ERewardType;

void PopupStorePurchaseSuccess::Fields(Engine::Visitor& v) {
    PopupPanel::Fields(v);
    v("_personLevel1", _personLevel1)("_personLevel2", _personLevel2)("_personLevel3", _personLevel3)("_text", _text);
}

void PopupStorePurchaseSuccess::Setup(const std::any& data) {
    // The cast needs exactly ProductInfo's ERewardType; an int or the separate
    // Model::DB::ERewardType gives null.
    const auto* level = std::any_cast<ERewardType>(&data);
    if (!level) throw Engine::NotImplementedError(Engine::TypeName(data.type()));
    Engine::GameObject* art = nullptr;
    const char* key = nullptr;
    switch (*level) {
        case ERewardType::Level1: art = _personLevel1.get(), key = "STORE_P-UP_PREMUIM_OVERALL"; break;
        case ERewardType::Level2: art = _personLevel2.get(), key = "STORE_P-UP_PREMUIM_TOP"; break;
        case ERewardType::Level3: art = _personLevel3.get(), key = "STORE_P-UP_PREMUIM_UNDER"; break;
    }
    // The key is null only when no case matched. A missing picture is allowed, so the art pointer
    // could not serve as this test.
    if (!key) throw Engine::NotImplementedError(std::to_string(static_cast<int>(*level)));
    // All three go off first, so a popup set up again with another level does not keep its former
    // picture.
    for (auto* o : {_personLevel1.get(), _personLevel2.get(), _personLevel3.get()})
        if (o) o->SetActive(false);
    if (art) art->SetActive(true);
    if (_text) {
        const auto* loc = Managers::Manager::UILocalization();
        // Without a localization manager the raw key is shown.
        _text->SetText(loc ? loc->GetString(std::string_view(key)) : std::string(key));
    }
}

}  // namespace Kalvo::View
