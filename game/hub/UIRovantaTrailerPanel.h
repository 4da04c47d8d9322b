#pragma once
// The hub's second page: the trailer of another title, opened in the browser.
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/AnimatorUIPanel.h"

namespace Kalvo::View {

class UIRovantaTrailerPanel : public AnimatorUIPanel {
public:
    static constexpr const char* kTrailerUrlRu = "https://kalvo.example.org/ru/trailer";
    static constexpr const char* kTrailerUrl = "https://kalvo.example.org/trailer";

    void Fields(Engine::Visitor& v) override {
        AnimatorUIPanel::Fields(v);
        v("_btTrailer", _btTrailer);
    }

protected:
    void Awake() override;

private:
    Engine::Task<> OpenTrailerAsync();

    Engine::Ref<Engine::Button> _btTrailer;
    Engine::Connection _pressed;
};

}  // namespace Kalvo::View
