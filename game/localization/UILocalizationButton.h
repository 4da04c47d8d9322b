#pragma once
// A language choice button: carries a language id and raises OnClick with itself when pressed.
#include <string>

#include "engine/async/Event.h"
#include "engine/scene/Component.h"

namespace Kalvo::Localization {

class UILocalizationButton : public Engine::Component {
public:
    // Listens to the Button on its object.
    void Awake() override;

    // The id in lower case; empty stays empty.
    std::string LangID() const;
    // What a press does: raises OnClick(this).
    void Click() { OnClick(this); }

    Engine::Event<UILocalizationButton*> OnClick;

    void Fields(Engine::Visitor& v) override { v("_landID", _landID); }

    std::string _landID;

private:
    Engine::Connection _pressed;
};

}  // namespace Kalvo::Localization
