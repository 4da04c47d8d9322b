#pragma once
// An episode, chapter or cinematic title: an animated panel whose setup is its text.
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatorUIPanel.h"

namespace Kalvo::View::DialogSystem {

class InkTitlePanel final : public AnimatorUIPanel {
public:
    // Takes a std::string.
    void Setup(const std::any& data) override;
    Engine::Text* Text() const { return _text.get(); }

    void Fields(Engine::Visitor& v) override {
        AnimatorUIPanel::Fields(v);
        v("_text", _text);
    }

private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace Kalvo::View::DialogSystem
