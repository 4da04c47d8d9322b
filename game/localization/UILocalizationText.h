#pragma once
// A text element that shows the interface text of its key and follows changes of language.
#include <string>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/SHash.h"

namespace Kalvo::Localization {

class UILocalizationText : public Engine::Component {
public:
    // Finds the text element on its object when the scene did not name one.
    void Awake() override;
    // Follows language changes from now on and shows the key's text once.
    void Start() override;

    // The text element shows GetString(Key()).
    virtual void UpdateText();
    virtual Utils::SHash Key() const { return _key; }
    // Replaces the key and shows its text.
    void SetKey(const Utils::SHash& key);
    // Writes the text element directly.
    void SetText(const std::string& text);

    Engine::Text* text() const { return _tmpro.get(); }

    void Fields(Engine::Visitor& v) override { v("_key", _key)("_tmpro", _tmpro); }

protected:
    void Subscribe();

    Utils::SHash _key;
    Engine::Ref<Engine::Text> _tmpro;

private:
    // Scoped: a destroyed component is never updated by a later change.
    Engine::Connection _languageChanged;
};

}  // namespace Kalvo::Localization
