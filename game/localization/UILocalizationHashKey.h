#pragma once
// A localized text whose key is its prefix key joined with an item id (labelled item buttons).
#include "game/localization/UILocalizationText.h"

namespace Kalvo::Localization {

class UILocalizationHashKey : public UILocalizationText {
public:
    // Follows language changes; shows nothing until SetHashKey.
    void Start() override;

    // Key = upper-case prefix key + upper-case `hash`; then shows its text.
    void SetHashKey(const Utils::SHash& hash);
    Utils::SHash Key() const override { return _combinedKey; }

    void Fields(Engine::Visitor& v) override {
        UILocalizationText::Fields(v);
        v("_hashKey", _hashKey)("_combinedKey", _combinedKey);
    }

private:
    Utils::SHash _hashKey;  // kept from the scene data; not used
    Utils::SHash _combinedKey;
};

}  // namespace Kalvo::Localization
