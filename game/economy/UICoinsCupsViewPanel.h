#pragma once
// The coin panel with the cup balance beside it.
#include "game/economy/UICoinsViewPanel.h"

namespace Kalvo::View {

class UICoinsCupsViewPanel : public UICoinsViewPanel {
public:
    void Fields(Engine::Visitor& v) override;

protected:
    void Follow() override;

    Engine::Ref<Engine::Text> _cupsLabel;
    std::string _cupsName;

private:
    Engine::Connection _cupsChanged;
};

}  // namespace Kalvo::View
