/*
 * Turns the clicks of two arrows into one event whose bool carries the direction; the panel holds
 * no page index, so choosing the page is left to the listeners.
 */
#pragma once
// The hub's page-switch arrows: next raises OnStorySelected(true), previous OnStorySelected(false).
#include "engine/async/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPanel.h"

namespace Kalvo::View {

class UIHubStorySelectPanel : public UIPanel {
public:
    Engine::Event<bool> OnStorySelected;
    void Fields(Engine::Visitor& v) override { v("_btNext", _btNext)("_btPrev", _btPrev); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> _btNext, _btPrev;
    std::vector<Engine::Connection> _connections;
};

}  // namespace Kalvo::View
